#include "platform/core/ComponentCast.h"

#include <map>
#include <typeindex>

namespace eng {

std::uint32_t ComponentCast::indexOf(const std::type_info& type) {
    static std::map<std::type_index, std::uint32_t> classes;
    // 0 stays free: it marks a component whose class was not looked up yet.
    return classes.try_emplace(std::type_index(type), std::uint32_t(classes.size() + 1)).first->second;
}

}  // namespace eng
