// The game-service panel and the analytic reports on the desktop's own platform side, the way
// a player at the window meets them: signing out and in from the panel, the achievements
// screen, and every report in the analytics file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec2.h"
#include "engine/nodes/ScrollView.h"
#include "game/persistence/SaveGameFixture.h"
#include "modals/InitGameServiceStrategy.h"
#include "modals/InitMenuNodeStrategy.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "nodes/ModalButtonNode.h"
#include "platform/desktop/DesktopPlatformBackend.h"
#include "support/GameHarness.h"

namespace {

using Service = InitGameServiceStrategy;

class DesktopServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = SaveGameFixture::makeDataDirectory("miravel-desktop-service");
        ASSERT_FALSE(dataDir.empty());
        desktop::DesktopOptions desktopOptions;
        desktopOptions.dataDirectory = dataDir.string() + "/";
        desktopOptions.machineIdPaths = {};
        desktopOptions.deviceIdOverride = "desktop-service-device";
        desktopOptions.screenOutput = &screens;
        HarnessOptions options;
        options.dataDirectory = dataDir.string();
        options.backend = std::make_shared<desktop::DesktopPlatformBackend>(desktopOptions);
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->boot());
        ASSERT_TRUE(game->settle());
    }
    void TearDown() override {
        game.reset();
        std::error_code error;
        std::filesystem::remove_all(dataDir, error);
    }

    ModalNode* panel(int id) const { return game->getModalStack()->getModalNode(id); }
    ModalButtonNode* serviceButton(int tag) const {
        return dynamic_cast<ModalButtonNode*>(panel(ModalId::GAME_SERVICE)->getModalNode(tag));
    }
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        game->tap(at.x, at.y);
    }
    void openGameService() {
        game->key(engine::EventKeyboard::KeyCode::KEY_BACK);
        ASSERT_TRUE(game->settle());
        panel(ModalId::MENU)->getScrollView()->jumpToBottom();
        tapNode(panel(ModalId::MENU)->getModalNode(InitMenuNodeStrategy::GAME_SERVICE_TAG));
        ASSERT_TRUE(game->settle());
    }
    bool showsSignedIn() const {
        return !serviceButton(Service::SIGN_IN_TAG)->isVisible() &&
               serviceButton(Service::SIGN_OUT_TAG)->isVisible() &&
               serviceButton(Service::ACHIEVEMENTS_TAG)->isEnabled();
    }
    bool showsSignedOut() const {
        return serviceButton(Service::SIGN_IN_TAG)->isVisible() &&
               !serviceButton(Service::SIGN_OUT_TAG)->isVisible() &&
               !serviceButton(Service::ACHIEVEMENTS_TAG)->isEnabled();
    }
    /// The analytics file's reports as "CATEGORY EVENT".
    std::vector<std::string> reports() const {
        std::vector<std::string> lines;
        std::ifstream in(dataDir / desktop::DesktopPlatformBackend::ANALYTICS_FILE);
        for (std::string line; std::getline(in, line);) {
            const auto report = nlohmann::json::parse(line);
            lines.push_back(report["category"].get<std::string>() + " " +
                            report["event"].get<std::string>());
        }
        return lines;
    }

    std::filesystem::path dataDir;
    std::ostringstream screens;
    std::unique_ptr<GameHarness> game;
};

// The local service starts signed in; signing out and in from the panel rearranges it on the
// frame the service answers, and the achievements screen lists the twelve.
TEST_F(DesktopServiceTest, SignOutAndInFromThePanel) {
    openGameService();
    ASSERT_TRUE(showsSignedIn());

    tapNode(serviceButton(Service::SIGN_OUT_TAG));
    game->step(2);
    EXPECT_TRUE(showsSignedOut());

    tapNode(serviceButton(Service::SIGN_IN_TAG));
    game->step(2);
    EXPECT_TRUE(showsSignedIn());

    tapNode(serviceButton(Service::ACHIEVEMENTS_TAG));
    EXPECT_NE(screens.str().find("ACHIEVEMENTS"), std::string::npos);
    EXPECT_NE(screens.str().find("OF 12 UNLOCKED"), std::string::npos);
}

// What the player did lands in the analytics file, in order.
TEST_F(DesktopServiceTest, TheReportsLandInTheAnalyticsFile) {
    openGameService();
    tapNode(serviceButton(Service::LEADERBOARD_TAG));
    const std::vector<std::string> expected = {
        "MODAL OPEN_MENU",
        "BUTTON CLICK_GAME_SERVICE",
        "MODAL OPEN_GAME_SERVICE",
        "BUTTON CLICK_MIRAVEL_LEADERBOARD",
    };
    std::vector<std::string> found = reports();
    // Whatever the start-up reported (a daily bonus) comes first.
    ASSERT_GE(found.size(), expected.size());
    found.erase(found.begin(), found.end() - static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(found, expected);
    EXPECT_NE(screens.str().find("MIRAVEL LEADERBOARD"), std::string::npos);
}

}  // namespace
