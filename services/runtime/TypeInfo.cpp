/*
 * Gives each registration of a module its own TypeInfo and indexes them by schema type and by
 * lower-case internal name.
 */
#include "TypeInfo.h"

namespace praxo::services {

// Keeps a reference to `desc`, which must outlive this object.
ModuleTypes::ModuleTypes(const ModuleDesc& desc) : desc_(desc) {
    for (const auto& entry : desc.types) {
        auto info = std::make_unique<TypeInfo>();
        info->module = this;
        info->name = entry.internalName;
        info->desc = entry.type;
        info->twin = entry.twin;
        if (entry.twin) {
            // Finds only classes registered earlier; a twin listed before its class gets a null
            // parent.
            info->parent = declared(entry.type);
        } else if (!typeClass_.count(entry.type)) {
            // The first non-twin registration of a type wins here, whereas in byName_ a repeated
            // name replaces the earlier one.
            typeClass_[entry.type] = info.get();
        }
        byName_[entry.internalName.toLower()] = info.get();
        infos_.push_back(std::move(info));
    }
}

const TypeInfo* ModuleTypes::declared(const TypeDesc* type) const {
    const auto it = typeClass_.find(type);
    return it == typeClass_.end() ? nullptr : it->second;
}

const TypeInfo* ModuleTypes::byName(const QString& internalName) const {
    const auto it = byName_.find(internalName.toLower());
    return it == byName_.end() ? nullptr : it->second;
}

} // namespace praxo::services
