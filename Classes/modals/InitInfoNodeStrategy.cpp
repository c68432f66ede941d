#include "modals/InitInfoNodeStrategy.h"

#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "nodes/LabelHelper.h"

namespace {

using Line = InitInfoNodeStrategy::Line;
constexpr Line::Kind ROLE = Line::Kind::ROLE;
constexpr Line::Kind NAME = Line::Kind::NAME;

// Every role of this game was filled by the people who made it together; no one else's name
// stands here. The two typefaces are free fonts whose authors are named as their licence asks
// (the licence texts ship with the game's fonts); their lines stand closer, so that all of
// them fit above the panel's lower frame.
const std::string MAKERS = "MIRAVEL CONTRIBUTORS";

}  // namespace

InitInfoNodeStrategy* InitInfoNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitInfoNodeStrategy>(root);
}

const std::vector<Line>& InitInfoNodeStrategy::getCredits() {
    static const std::vector<Line> credits = {
        {ROLE, "PRODUCERS:", 410.0f},
        {NAME, MAKERS, 390.0f},
        {ROLE, "GAME DESIGNER:", 330.0f},
        {NAME, MAKERS, 310.0f},
        {ROLE, "ART DESIGNER:", 270.0f},
        {NAME, MAKERS, 250.0f},
        {ROLE, "SOUND DESIGNER:", 210.0f},
        {NAME, MAKERS, 190.0f},
        {ROLE, "DEVELOPER:", 150.0f},
        {NAME, MAKERS, 130.0f},
        {ROLE, "FONTS (SIL OPEN FONT LICENSE 1.1):", 90.0f},
        {NAME, "LEAGUE SPARTAN BY MICAH RICH,", 72.0f},
        {NAME, "CAROLINE HADILAKSONO AND TYLER FINCK", 56.0f},
        {NAME, "COMIC NEUE BY CRAIG ROZYNSKI,", 40.0f},
        {NAME, "HRANT PAPAZIAN AND BRANDON SCHOECH", 24.0f},
    };
    return credits;
}

bool InitInfoNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    ModalNode* info = getModalStack()->getModalNode(ModalId::INFO);
    if (!info) {
        return true;
    }
    ModalHelper::makeClosable(info);
    for (const Line& line : getCredits()) {
        engine::Label* label = line.kind == ROLE ? LabelHelper::createExudedButtonLabel(line.text)
                                                 : LabelHelper::createNormalButtonLabel(line.text);
        if (label) {
            label->setPosition(0.0f, line.y);
            info->addModalNode(label);
        }
    }
    return true;
}
