#include "platform/desktop/DeviceId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/FileUtils.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("miravel-device-id-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        FileUtils::getInstance()->setFaultsForTesting({});
        fs::remove_all(dir);
    }

    std::string write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name) << content;
        return (dir / name).string();
    }
    std::string kept() const {
        std::ifstream in(dir / "data" / "device-id", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// A machine whose id files are `paths`, named `host`, with the data folder of the test.
    desktop::DeviceIdSource source(std::vector<std::string> paths, std::string host = "box") {
        return {std::move(paths), std::move(host), (dir / "data").string() + "/"};
    }

    fs::path dir;
};

TEST_F(DeviceIdTest, DerivedFromMachineIdButNeverTheMachineIdItself) {
    const std::string machineId = "4c1f0c6e2b9d4d3aa9e5b1f0d2c3e4f5";
    const std::string path = write("machine-id", machineId + "\n");

    const std::string id = desktop::loadOrCreateDeviceId(source({path}));
    EXPECT_EQ(id.size(), 64u);  // hex of a SHA-256 HMAC
    EXPECT_EQ(id.find(machineId), std::string::npos);
    EXPECT_EQ(id, desktop::deviceIdFromMachineId(machineId));  // surrounding space ignored
    EXPECT_NE(id, desktop::deviceIdFromMachineId(machineId + "0"));
    // Kept, atomically and whole, for the next launch.
    EXPECT_EQ(kept(), id + "\n");
    EXPECT_EQ(id, desktop::loadOrCreateDeviceId(source({path})));
}

// The id is read back first: the data folder copied to another machine keeps its game.
TEST_F(DeviceIdTest, AKeptIdWinsOverTheMachines) {
    const std::string here = write("machine-id", "this machine\n");
    const std::string there = write("other-machine-id", "the machine the folder came from\n");
    const std::string madeThere = desktop::loadOrCreateDeviceId(source({there}));
    EXPECT_EQ(desktop::loadOrCreateDeviceId(source({here})), madeThere);
    EXPECT_NE(desktop::machineDeviceId(source({here})), madeThere);
}

// An id kept by an earlier version (a random one, on a machine without a machine id) still
// opens the saves scrambled with it.
TEST_F(DeviceIdTest, AnIdKeptByAnEarlierVersionIsKept) {
    write("data/device-id", "0f3a9c21d4e5b6a7980f1e2d3c4b5a69\n");
    EXPECT_EQ(desktop::loadOrCreateDeviceId(source({write("machine-id", "m")})),
              "0f3a9c21d4e5b6a7980f1e2d3c4b5a69");
}

TEST_F(DeviceIdTest, TheFirstMachineIdFileThatHoldsOneIsTheOne) {
    const std::string empty = write("empty", " \n");
    const std::string second = write("dbus-machine-id", "dbus id\n");
    EXPECT_EQ(desktop::machineDeviceId(source({(dir / "missing").string(), empty, second})),
              desktop::deviceIdFromMachineId("dbus id"));
}

// Never a fresh random id per launch: without any machine id, the host name gives the same
// id every time, whether or not it can be kept.
TEST_F(DeviceIdTest, WithoutAMachineIdTheHostNameGivesTheSameIdEveryTime) {
    const std::vector<std::string> none{(dir / "missing").string(), write("empty", "\n")};
    const std::string first = desktop::loadOrCreateDeviceId(source(none, "gamebox"));
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(kept(), first + "\n");
    fs::remove(dir / "data" / "device-id");
    EXPECT_EQ(desktop::loadOrCreateDeviceId(source(none, "gamebox")), first);
    EXPECT_NE(desktop::machineDeviceId(source(none, "otherbox")), first);
    // A host name never gives the id of a machine id of the same text.
    EXPECT_NE(first, desktop::deviceIdFromMachineId("gamebox"));
    // The system's own host name when none is given: stable as well.
    EXPECT_EQ(desktop::machineDeviceId(source(none, "")),
              desktop::machineDeviceId(source(none, "")));
}

TEST_F(DeviceIdTest, AnIdThatCannotBeKeptIsTheMachinesEveryLaunch) {
    const std::string path = write("machine-id", "m-1\n");
    FileUtils::getInstance()->setFaultsForTesting({{FileUtils::Step::CREATE, EROFS, "device-id"}});
    LogCapture logged;
    const std::string first = desktop::loadOrCreateDeviceId(source({path}));
    EXPECT_EQ(first, desktop::deviceIdFromMachineId("m-1"));
    EXPECT_EQ(desktop::loadOrCreateDeviceId(source({path})), first);
    EXPECT_FALSE(fs::exists(dir / "data" / "device-id"));
    EXPECT_THAT(logged.lines(), ::testing::Contains(::testing::HasSubstr("cannot keep it")));
}

struct LeftAloneCase {
    const char* name;
    std::string content;
    FileUtils::Step step;  // NONE: the file reads
    int error;
};

class KeptFileLeftAloneTest : public DeviceIdTest,
                              public ::testing::WithParamInterface<LeftAloneCase> {};

// A kept file that cannot be read, or holds no id, may still be the key to some save: it is
// neither trusted nor written over, and the machine's own id serves meanwhile.
TEST_P(KeptFileLeftAloneTest, TheMachinesIdServesAndTheFileStays) {
    const std::string path = write("machine-id", "m-2\n");
    write("data/device-id", GetParam().content);
    if (GetParam().step != FileUtils::Step::NONE) {
        FileUtils::getInstance()->setFaultsForTesting(
            {{GetParam().step, GetParam().error, "device-id"}});
    }
    EXPECT_EQ(desktop::loadOrCreateDeviceId(source({path})), desktop::deviceIdFromMachineId("m-2"));
    FileUtils::getInstance()->setFaultsForTesting({});
    EXPECT_EQ(kept(), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Files, KeptFileLeftAloneTest,
                         ::testing::Values(LeftAloneCase{"IoError", "0f3a9c21\n",
                                                         FileUtils::Step::READ, EIO},
                                           LeftAloneCase{"PermissionDenied", "0f3a9c21\n",
                                                         FileUtils::Step::OPEN, EACCES},
                                           LeftAloneCase{"Damaged", std::string("0f3a\0\xff 9c", 8),
                                                         FileUtils::Step::NONE, 0}),
                         CaseName());

}  // namespace
