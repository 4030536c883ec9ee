/*
 * Fills three dialog panels that share one course: open the panel, put in the text, then bind the
 * answers. A null from open ends the function before any view is touched. The answers hold refs to
 * the views they clean and test them first, as a view may be gone by the time of the click.
 */
#include "shell/dialog_variants.h"

#include "faces/face_camera.h"
#include "shell/panel_kit.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"

namespace root {
namespace {
namespace kit = panel_kit;
using platform::ui::view;

// The face view may carry a sprite, raw pixels or both, so each is cleared where present.
void clear_face(view& face) {
    if (face.image()) face.image()->sprite = {};
    if (face.raw_image()) face.raw_image()->clear_pixels();
}
}  // namespace

void showenterwithbt(const textsegments& text, const std::string& func, const callarg& elm) {
    view* shown = kit::open("enterwithbt", kit::pieces(text));
    if (!shown) return;
    view& panel = *shown;
    view& container = panel.at("Image/Text");
    showtextwithbt(container, text);
    view& bt = panel.at("Image/enterbt");
    kit::label(bt, "enterbt");
    kit::answer(panel, bt, [c = container.ref(), func, elm] {
        if (c) clearobj(*c);
        namedcall(func, elm);
    });
    kit::close_in_skip_mode(panel, bt, func);
    playse("ask");
}

void showenterwithrect(const std::string& text, const std::string& func) {
    view* shown = kit::open("enterwithrect", text);
    if (!shown) return;
    view& panel = *shown;
    view& content = kit::scrolling_text(panel, text);
    view& bt = panel.at("Image/enterbt");
    kit::label(bt, "enterbt");
    kit::answer(panel, bt, [c = content.ref(), func] {
        if (c) c->set_text("");
        // An empty func just closes the panel; showenterwithbt makes no such test and passes func
        // on as it is.
        if (!func.empty()) namedcall(func);
    });
    kit::close_in_skip_mode(panel, bt, func);
}

void showaskwithchild(const textsegments& text, int cid, const std::string& yesfunc, const callarg& yeselm,
                      const std::string& nofunc, const callarg& noelm) {
    view* shown = kit::open("yesornowithchild", kit::pieces(text));
    if (!shown) return;
    view& panel = *shown;
    view& container = panel.at("Image/Text");
    showtextwithbt(container, text);
    view& face = panel.at("Image/Image");
    facecamera0.addface(cid, face);
    auto clean = [c = container.ref(), f = face.ref()] {
        if (c) clearobj(*c);
        if (f) clear_face(*f);
    };
    // The same cleanup is given for yes and for no, so neither answer leaves old name buttons or
    // the old face in the reused panel.
    kit::question(panel, yesfunc, yeselm, nofunc, noelm, clean, clean);
    playse("ask");
}

}  // namespace root
