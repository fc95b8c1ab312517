#pragma once
// A message a calculation raises but never shows: the caller decides how (a
// box in the window, a list entry in orva-calc). The id selects the
// translation; the German text is what is shown when no language file has it.

#include <string>
#include <vector>

namespace orva::engine {

struct Message {
    std::string id;
    std::string german;
    bool operator==(const Message&) const = default;
};

using Messages = std::vector<Message>;

}  // namespace orva::engine
