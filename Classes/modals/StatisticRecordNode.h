#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

/// One row of the statistic panel: a paper strip with the counter's icon, its name, and its
/// value on the right.
class StatisticRecordNode : public engine::Node {
public:
    static constexpr float ICON_X = 40.0f;
    static constexpr float ICON_Y = 37.0f;
    static constexpr float NAME_X = 75.0f;
    static constexpr float VALUE_MARGIN = 20.0f;

    /// `icon` may be null.
    static StatisticRecordNode* create(engine::Node* icon, const std::string& text);

    bool init(engine::Node* icon, const std::string& text);

    /// Shows the value as a plain decimal number.
    void setValueLabel(int value) const;
    /// Null when the button font could not be opened.
    engine::Label* getNameLabel() const { return nameLabel_; }
    engine::Label* getValueLabel() const { return valueLabel_; }

protected:
    using engine::Node::init;

private:
    engine::Label* nameLabel_ = nullptr;  // children, owned by the tree
    engine::Label* valueLabel_ = nullptr;
};
