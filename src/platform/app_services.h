#pragma once
// Application services the game asks of the platform: quit, the version string, the platform kind, opening a web
// address in the system browser, and the screen mode. The desktop backend installs its own implementation at
// start-up; until then (and in tests) a recording stand-in answers, so core code never needs a window.
#include <string>
#include <vector>

namespace platform {

struct screen_mode {
    int width = 1280;
    int height = 720;
    bool full_screen = false;
    bool operator==(const screen_mode&) const = default;
};

// The windowed and full-screen modes of the desktop build.
inline constexpr screen_mode windowed_mode{1280, 720, false};
inline constexpr screen_mode full_screen_mode{1920, 1080, true};

class app_services {
public:
    virtual ~app_services() = default;
    // Asks the application to end after the current frame.
    virtual void quit() = 0;
    virtual std::string version() const = 0;
    // "android", "ios" or "pc" (what the server requests send as "plan").
    virtual std::string platform_kind() const = 0;
    // Opens an http or https address in the system browser; other schemes are refused (false).
    virtual bool open_url(const std::string& url) = 0;
    virtual screen_mode resolution() const = 0;
    virtual void set_resolution(const screen_mode& mode) = 0;
    // Lets go of assets no view uses any more (screens ask after destroying many views). Views free their own
    // memory when they leave the tree, so a backend without caches has nothing to do.
    virtual void release_unused_assets() {}
};

// The services in force: the installed implementation, or the recording stand-in.
app_services& app();
// Installs an implementation (not owned); nullptr puts the stand-in back.
void install_app_services(app_services* services);

// The version of this build.
std::string build_version();
// True for addresses the browser may be asked to open: http:// or https:// with a host, no control characters.
bool is_web_address(const std::string& url);

// The stand-in and test double: the desktop kind, and it records what was asked of it.
class recording_app_services : public app_services {
public:
    void quit() override { ++quit_requests; }
    std::string version() const override { return version_text; }
    std::string platform_kind() const override { return kind; }
    bool open_url(const std::string& url) override;
    screen_mode resolution() const override { return mode; }
    void set_resolution(const screen_mode& m) override { mode = m; }
    void release_unused_assets() override { ++asset_releases; }

    std::string version_text = build_version();  // tests set another version or platform
    std::string kind = "pc";
    int quit_requests = 0;
    int asset_releases = 0;
    std::vector<std::string> opened_urls;
    screen_mode mode = windowed_mode;
};

}  // namespace platform
