#include "platform/sdl/sdl_support.h"

#include <SDL_image.h>

#include "platform/error.h"
#include "platform/log.h"

namespace platform::sdl {

void throw_sdl_error(const std::string& what) { throw game_error(what + ": " + SDL_GetError()); }

surface_handle to_rgba(SDL_Surface* source) {
    if (!source) throw game_error("no surface to convert");
    surface_handle converted(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) throw_sdl_error("converting a surface to RGBA");
    return converted;
}

sdl_session::sdl_session() {
    // The input method draws its own composition window; fields show only committed text.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // The window's close button is one close request (SDL_WINDOWEVENT_CLOSE), not that and a quit behind it: the
    // program decides whether to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw_sdl_error("starting SDL video");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        audio_ = true;
    } else {
        log("audio", std::string("no audio device, running silent: ") + SDL_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) throw_sdl_error("starting SDL_image");
    if (TTF_Init() != 0) throw_sdl_error("starting SDL_ttf");
}

sdl_session::~sdl_session() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace platform::sdl
