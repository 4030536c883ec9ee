#pragma once
// Small pieces every part of the SDL backend shares: owning handles for SDL objects, the error helper, and the
// library session (SDL, SDL_image, SDL_ttf started once, stopped in reverse order).
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace platform::sdl {

// Throws game_error with the text of SDL's last error.
[[noreturn]] void throw_sdl_error(const std::string& what);

struct sdl_deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using window_handle = std::unique_ptr<SDL_Window, sdl_deleter>;
using renderer_handle = std::unique_ptr<SDL_Renderer, sdl_deleter>;
using texture_handle = std::unique_ptr<SDL_Texture, sdl_deleter>;
using surface_handle = std::unique_ptr<SDL_Surface, sdl_deleter>;
using font_handle = std::unique_ptr<TTF_Font, sdl_deleter>;

// A surface converted to 32-bit RGBA (byte order R, G, B, A in memory); throws on failure.
surface_handle to_rgba(SDL_Surface* source);

// Starts video, events and audio (audio may fail: the game then runs silent), SDL_image for PNG and SDL_ttf.
class sdl_session {
public:
    sdl_session();
    ~sdl_session();
    sdl_session(const sdl_session&) = delete;
    sdl_session& operator=(const sdl_session&) = delete;
    bool has_audio() const { return audio_; }

private:
    bool audio_ = false;
};

}  // namespace platform::sdl
