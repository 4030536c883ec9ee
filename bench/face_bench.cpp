// Drawing faces with the desktop renderer: one face composed and rendered into its image (the goal is 2 ms, so
// both rigs can draw in one frame), and the two rigs of a frame together. Every drawing replaces the image's
// pixels; the benchmark checks that the image does not grow.
#include <benchmark/benchmark.h>

#include <memory>

#include "faces/face_camera.h"
#include "platform/assets.h"
#include "platform/sdl/face_painter.h"
#include "rules/world/faces.h"
#include "world/dns.h"
#include "world/init.h"
#include "world/person.h"
#include "world/world_reset.h"

namespace {

struct face_world {
    face_world() : painter({platform::assets_root() / "sprites"}) {
        dns::reset_world();
        dns::init();
        platform::install_face_renderer(&painter);
        // An official's wife of 50 (old-age marks, head-dress, tinted clothing) and a man of 30.
        add(1, 4, 50);
        add(2, 3, 30);
        images[0] = &top.add_child("a");
        images[1] = &top.add_child("b");
    }
    ~face_world() { platform::install_face_renderer(nullptr); }
    void add(int id, int sex, int age) {
        auto p = std::make_unique<person>();
        p->id(id);
        p->sex(sex);
        p->ni[person::slot::age] = age;
        p->ni[person::slot::pjob] = 15;
        dns::persons.set(id, std::move(p));
        dns::personsface.set(id, dns::creatface(id, sex, 0));
    }
    // The painter reads its sprite sheets at the first drawing; a face of each person first keeps that
    // out of the figure.
    void warm_up() {
        draw(root::facecamera0, 1, *images[0]);
        draw(root::facecamera2, 2, *images[1]);
    }
    void draw(faces::faceCamera& rig, int id, platform::ui::view& img) {
        rig.compose(id);
        rig.render_into(img.ref());
    }
    platform::sdl::face_painter painter;
    platform::ui::view top;
    platform::ui::view* images[2];
};

void one_face(benchmark::State& state) {
    face_world w;
    w.images[0]->add_raw_image();
    w.warm_up();
    for (auto _ : state) w.draw(root::facecamera0, 1, *w.images[0]);
    if (w.images[0]->raw_image()->pixels().size() != 256u * 255u * 4u) state.SkipWithError("the image grew");
}
BENCHMARK(one_face)->Unit(benchmark::kMillisecond);

void two_rigs_in_a_frame(benchmark::State& state) {
    face_world w;
    w.warm_up();
    for (auto _ : state) {
        w.draw(root::facecamera0, 1, *w.images[0]);
        w.draw(root::facecamera2, 2, *w.images[1]);
    }
}
BENCHMARK(two_rigs_in_a_frame)->Unit(benchmark::kMillisecond);

}  // namespace
