#include "action/EventData.h"

// The three payloads the game's events carry, compiled once here.
template class EventData<std::string>;
template class EventData<int>;
template class EventData<engine::Vec2>;
