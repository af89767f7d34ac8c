/*
 * Hands out handler ids: the registry maps increasing ids to weakly held slots, and register_slot
 * stores the id and registry in a slot so its destructor can erase its own entry.
 */
#include "reactive/handler.hpp"

#include "reactive/runtime.hpp"

namespace plinthora::reactive::detail {

HandlerId HandlerRegistry::add(const std::shared_ptr<SlotBase>& slot) {
    const HandlerId id = next_id_++;
    slots_.emplace(id, slot);
    return id;
}

bool HandlerRegistry::dispatch(HandlerId id, std::string_view value) {
    const auto it = slots_.find(id);
    if (it == slots_.end()) return false;
    const auto slot = it->second.lock();
    // An expired slot counts as absent.
    if (!slot) return false;
    slot->dispatch(value);
    return true;
}

std::shared_ptr<SlotBase> register_slot(std::shared_ptr<SlotBase> slot) {
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) return slot;
    const auto& registry = runtime->handlers();
    slot->id_ = registry->add(slot);
    slot->registry_ = registry;
    return slot;
}

}  // namespace plinthora::reactive::detail
