#pragma once

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/ScrollView.h"
#include "engine/scene/Node.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "nodes/ModalButtonNode.h"

/// Panels reached from the menu, with taps on their content as a player would make them.
class MenuFixture : public PanelFixture {
protected:
    /// Boots on `saved` and opens the menu with the back key.
    void openMenu() {
        bootAndSettle(&saved);
        back();
        ASSERT_TRUE(game->settle());
        ASSERT_EQ(openIds(), std::vector<int>{ModalId::MENU});
    }
    /// Opens the menu and, from it, the panel behind the menu button `tag`.
    void openFromMenu(int tag) {
        openMenu();
        panel(ModalId::MENU)->getScrollView()->jumpToBottom();  // every button in view
        tapNode(panel(ModalId::MENU)->getModalNode(tag));
        ASSERT_TRUE(game->settle());
    }

    /// A tap on the middle of a node, wherever it stands on the screen now.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getParent(), nullptr);
        const engine::Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
        game->tap(point.x, point.y);
    }

    ModalButtonNode* button(int panelId, int tag) const {
        return dynamic_cast<ModalButtonNode*>(panel(panelId)->getModalNode(tag));
    }

    /// The button clicks reported so far (category BUTTON), in order.
    std::vector<std::string> clicks() const {
        std::vector<std::string> events;
        for (const auto& call : game->getFakeBackend()->getCalls("logEvent")) {
            if (call.arguments.at(0) == "BUTTON") {
                events.push_back(call.arguments.at(1));
            }
        }
        return events;
    }

    GameStateMessage saved = playedGame();
};
