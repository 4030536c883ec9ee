#include "platform/folder_worker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {
namespace fs = std::filesystem;

// The program ends while a job is still held back: the job runs to its end before the process is gone, as a save
// on its way to the folder must.
TEST(FolderWorkerDeathTest, AJobStillRunningAtExitFinishesFirst) {
    std::random_device seed;
    const fs::path mark = fs::temp_directory_path() / ("vyr-worker-" + std::to_string(seed()) + std::to_string(seed()));
    EXPECT_EXIT(
        {
            platform::folder_worker::hold(true);
            platform::folder_worker::start([mark] { std::ofstream(mark) << "whole"; });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(mark);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "whole");
    std::error_code ec;
    fs::remove(mark, ec);
}

}  // namespace
