#include "platform/sys/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

namespace sys {

namespace {

struct Hooks {
    std::vector<std::pair<int, std::function<void()>>> list;
    int nextId = 0;
    bool ending = false;
    std::function<void(int)> action;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

} // namespace

void endProgram(int code)
{
    Hooks& h = hooks();
    if (!h.ending) {
        h.ending = true;
        // Copy: a hook may unregister others while it runs.
        const auto list = h.list;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            try {
                it->second();
            } catch (const std::exception&) {
                // The program is ending: a failing hook must not keep the others from running.
            }
        }
        h.ending = false;
    }
    if (h.action)
        h.action(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

ProgramEndHook::ProgramEndHook(std::function<void()> hook) : id_(hooks().nextId++)
{
    hooks().list.emplace_back(id_, std::move(hook));
}

ProgramEndHook::~ProgramEndHook()
{
    std::erase_if(hooks().list, [this](const auto& entry) { return entry.first == id_; });
}

void setProgramEndAction(std::function<void(int)> action)
{
    hooks().action = std::move(action);
}

} // namespace sys
