#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/DeviceId.h"

namespace {

namespace fs = std::filesystem;

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("miravel-device-id-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name) << content;
        return (dir / name).string();
    }
    desktop::DeviceIdSource source(const std::string& machineIdPath) {
        return {machineIdPath, dir.string() + "/"};
    }

    fs::path dir;
};

TEST_F(DeviceIdTest, DerivedFromMachineIdButNeverTheMachineIdItself) {
    const std::string machineId = "4c1f0c6e2b9d4d3aa9e5b1f0d2c3e4f5";
    const std::string path = write("machine-id", machineId + "\n");

    const std::string id = desktop::loadOrCreateDeviceId(source(path));
    EXPECT_EQ(id.size(), 64u);  // hex of a SHA-256 HMAC
    EXPECT_EQ(id.find(machineId), std::string::npos);
    EXPECT_EQ(id, desktop::loadOrCreateDeviceId(source(path)));  // stable
    EXPECT_EQ(id, desktop::deviceIdFromMachineId(machineId));    // surrounding space ignored
    EXPECT_NE(id, desktop::deviceIdFromMachineId(machineId + "0"));
    EXPECT_FALSE(fs::exists(dir / "device-id"));  // nothing kept when the machine has an id
}

TEST_F(DeviceIdTest, WithoutMachineIdARandomIdIsKeptInTheDataDirectory) {
    for (const std::string& machineIdPath :
         {(dir / "missing").string(), write("empty-machine-id", "  \n")}) {
        fs::remove(dir / "device-id");
        const std::string first = desktop::loadOrCreateDeviceId(source(machineIdPath));
        EXPECT_EQ(first.size(), 32u);
        ASSERT_TRUE(fs::exists(dir / "device-id"));
        EXPECT_EQ(first, desktop::loadOrCreateDeviceId(source(machineIdPath)));

        fs::remove(dir / "device-id");
        EXPECT_NE(first, desktop::loadOrCreateDeviceId(source(machineIdPath)));
    }
}

}  // namespace
