// The game as a player meets it: the sample panel drawn on the canvas, clicked through SDL's own event queue, and
// the game binary's screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "fixtures/sample_panel.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/layout.h"
#include "stage_game.h"

namespace {

namespace ui = platform::ui;
using platform::sdl::sdl_app;

// The sample panel on a stage, its button's clicks and the back key counted.
struct panel_game : sdl_test::stage_game {
    panel_game() : panel(fixtures::build_sample_panel(canvas())) {
        panel.at("button").button()->bind_click([this] { ++clicks; });
        stage.on_back_key = [this] { ++backs; };
        frame();
    }
    SDL_Point window_point(const std::string& path) { return stage_game::window_point(panel.at(path)); }

    platform::ui::view& panel;
    int clicks = 0;
    int backs = 0;
};

TEST(sample_panel, a_tap_through_sdl_events_clicks_the_button_and_nothing_else) {
    panel_game game;
    game.push_tap(game.window_point("button"));
    game.frame();
    EXPECT_EQ(game.clicks, 1);

    game.push_tap(game.window_point("text"));  // a label is no button
    game.frame();
    EXPECT_EQ(game.clicks, 1);

    game.panel.at("button").button()->set_interactable(false);
    game.push_tap(game.window_point("button"));
    game.frame();
    EXPECT_EQ(game.clicks, 1);

    game.push_key(SDLK_ESCAPE);
    game.frame();
    EXPECT_EQ(game.backs, 1);
}

TEST(sample_panel, quit_asked_of_the_application_services_ends_the_frames) {
    panel_game game;
    EXPECT_EQ(platform::app().platform_kind(), "pc");
    EXPECT_TRUE(game.app.frame(game.scene, 1.0 / 60.0));
    platform::app().quit();
    EXPECT_FALSE(game.app.frame(game.scene, 1.0 / 60.0));
}

// A scene not ready to close keeps the frames going, also on frames that have nothing to draw.
TEST(sample_panel, a_quit_waits_for_the_scene_to_allow_it_on_every_frame) {
    panel_game game;
    bool ready = false;
    int asked = 0;
    game.scene.may_close = [&] {
        ++asked;
        return ready;
    };
    game.frame();
    game.frame();  // nothing changed since: the next frames draw nothing
    platform::app().quit();
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(game.app.frame(game.scene, 1.0 / 60.0)) << k;
    EXPECT_EQ(asked, 3);
    ready = true;
    EXPECT_FALSE(game.app.frame(game.scene, 1.0 / 60.0));
}

void push_close_request(sdl_test::stage_game& game, bool window_event) {
    SDL_Event e{};
    if (window_event) {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(game.app.window().window());
    } else {
        e.type = SDL_QUIT;  // the system asking the program to end
    }
    SDL_PushEvent(&e);
}

// The window's close button is the scene's to decide: the frames go on until it quits through the application
// services, and a request while quitting asks nothing more.
TEST(sample_panel, a_close_request_goes_to_the_scene_which_decides_whether_to_quit) {
    panel_game game;
    int asked = 0;
    game.scene.close_requested = [&] { ++asked; };
    for (bool window_event : {true, false}) {
        push_close_request(game, window_event);
        EXPECT_TRUE(game.app.frame(game.scene, 1.0 / 60.0)) << window_event;
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(game.backs, 0) << "a close request is no back key";
    platform::app().quit();
    push_close_request(game, true);
    EXPECT_FALSE(game.app.frame(game.scene, 1.0 / 60.0));
    EXPECT_EQ(asked, 2);
}

// A scene that does not decide (none given, or failing) leaves the request as it came: the window closes.
TEST(sample_panel, a_close_request_nobody_answers_ends_the_frames) {
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        panel_game game;
        if (failing) game.scene.close_requested = [] { throw std::runtime_error("no scene to ask"); };
        push_close_request(game, true);
        EXPECT_FALSE(game.app.frame(game.scene, 1.0 / 60.0));
    }
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

// A pixel at a fraction of a view's rectangle.
SDL_Color pixel_in(SDL_Surface* s, ui::view& v, float fx, float fy) {
    ui::canvas_rect r = ui::absolute_rect(v);
    return pixel(s, static_cast<int>(r.x + r.w * fx), static_cast<int>(r.y + r.h * fy));
}

TEST(sample_panel, the_canvas_shows_sprite_tint_material_text_and_button) {
    panel_game game;
    game.frame();
    platform::sdl::surface_handle shot = game.app.window().read_canvas();
    ASSERT_EQ(shot->w, 1920);
    ASSERT_EQ(shot->h, 1080);

    SDL_Color lantern = pixel_in(shot.get(), game.panel.at("lantern"), 0.2f, 0.5f);
    EXPECT_GT(int(lantern.r), 150);
    EXPECT_LT(int(lantern.g), 80);
    SDL_Color tile = pixel_in(shot.get(), game.panel.at("tile_tinted"), 0.5f, 0.5f);  // white tile, golden tint
    EXPECT_GT(int(tile.r), 200);
    EXPECT_GT(int(tile.g), 150);
    EXPECT_LT(int(tile.b), 90);
    SDL_Color shifted = pixel_in(shot.get(), game.panel.at("lantern_shifted"), 0.2f, 0.5f);  // red turned back to blue
    EXPECT_GT(int(shifted.b), shifted.r + 60);
    SDL_Color button = pixel_in(shot.get(), game.panel.at("button"), 0.05f, 0.5f);
    EXPECT_GT(int(button.r), button.b + 60);

    // The text wraps onto more than one line inside its label, with its coloured run in the first line.
    ui::text_block block = game.panel.at("text").text()->layout();
    EXPECT_GE(block.lines.size(), 2u);
    EXPECT_LE(block.width, game.panel.at("text").width());
    ASSERT_GE(block.lines[0].runs.size(), 2u);
    // Bright glyph pixels in the text's first line on the dark panel.
    ui::canvas_rect r = ui::absolute_rect(game.panel.at("text"));
    int bright = 0;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + block.lines[0].width); ++x)
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + block.lines[0].height); ++y)
            if (pixel(shot.get(), x, y).r > 200) ++bright;
    EXPECT_GT(bright, 500);
}

TEST(sample_panel, game_binary_writes_a_screenshot_png) {
    sdl_test::scratch_dir dir("screenshot");
    auto png = dir.path() / "shot.png";
    std::string command = std::string("\"") + VYR_GAME_BINARY + "\" --screenshot \"" + png.string() +
                          "\" --frames 3 --data \"" + (dir.path() / "data").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(std::filesystem::exists(png));

    sdl_test::use_dummy_drivers();
    SDL_Init(SDL_INIT_VIDEO);
    platform::sdl::surface_handle loaded(IMG_Load(png.string().c_str()));
    ASSERT_TRUE(loaded);
    platform::sdl::surface_handle shot = platform::sdl::to_rgba(loaded.get());
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
    std::set<Uint32> colours;
    for (int y = 0; y < shot->h; y += 7)
        for (int x = 0; x < shot->w; x += 7) {
            SDL_Color c = pixel(shot.get(), x, y);
            colours.insert((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
        }
    EXPECT_GT(colours.size(), 20u);
    SDL_Quit();
}

}  // namespace

namespace {

TEST(application_services, the_desktop_answers_pc_and_switches_between_window_and_full_screen) {
    sdl_test::stage_game game;
    platform::app_services& services = platform::app();
    EXPECT_EQ(&services, &game.app.services());
    EXPECT_EQ(services.platform_kind(), "pc");
    EXPECT_EQ(services.resolution(), platform::windowed_mode);
    services.set_resolution(platform::full_screen_mode);
    EXPECT_EQ(services.resolution(), platform::full_screen_mode);
    services.set_resolution(platform::windowed_mode);
    int w = 0, h = 0;
    SDL_GetWindowSize(game.app.window().window(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_FALSE(services.open_url("file:///etc/passwd"));
}

}  // namespace
