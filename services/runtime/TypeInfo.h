// The declarations of one service module: each contract class (type class or element
// twin), array, enumeration and named scalar type it declares, under its own internal
// name. A TypeInfo is the identity ("metadata") that the registries key on.
#pragma once

#include "Schema.h"

#include <map>
#include <memory>
#include <vector>

namespace praxo::services {

class ModuleTypes;

struct TypeInfo {
    const ModuleTypes* module = nullptr;
    QString name;                     // internal (class or type) name
    const TypeDesc* desc = nullptr;
    const TypeInfo* parent = nullptr; // an element twin's type class
    bool twin = false;
    bool isClass() const { return desc->kind == TypeKind::Class; }
    // The type class that declares the properties (the twin's parent, else itself).
    const TypeInfo& typeClass() const { return parent ? *parent : *this; }
};

class ModuleTypes {
public:
    explicit ModuleTypes(const ModuleDesc& desc);
    ModuleTypes(const ModuleTypes&) = delete;
    ModuleTypes& operator=(const ModuleTypes&) = delete;

    const QString& name() const { return desc_.name; }
    const ModuleDesc& desc() const { return desc_; }
    const std::vector<std::unique_ptr<TypeInfo>>& infos() const { return infos_; }
    // The module's type class (or type) for a schema type; null when the module lacks it.
    const TypeInfo* declared(const TypeDesc* type) const;
    // A declaration by internal name (case-insensitive, as the module's identifiers are).
    const TypeInfo* byName(const QString& internalName) const;

private:
    const ModuleDesc& desc_;
    std::vector<std::unique_ptr<TypeInfo>> infos_;
    std::map<const TypeDesc*, const TypeInfo*> typeClass_;
    std::map<QString, const TypeInfo*> byName_;
};

} // namespace praxo::services
