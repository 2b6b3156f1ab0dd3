// The SOAP run time's two registries: types (classes, arrays, enumerations, named scalar
// types) and invokable interfaces. Each holds its entries in registration order, searched
// linearly, behind its own lock for every registration and look-up.
#pragma once

#include "TypeInfo.h"

#include <QMutex>
#include <QString>

#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace praxo::services {

enum TObjMultiOptions { ocDefault, ocMultiRef, ocNoMultiRef };

enum TIntfInvokeOption {
    ioDefault, ioDocument, ioLiteral, ioHasDefaultSOAPAction, ioHasReturnParamNames, ioHasNamespace,
    ioIsAppServerSOAP, ioHasUDDIInfo, ioHasAllSOAPActions, ioSOAP12
};
inline unsigned InvokeBit(TIntfInvokeOption option) { return 1u << unsigned(option); }

// "[Key="value", Key2="value2"]"
QString AttributeText(const std::vector<std::pair<QString, QString>>& pairs);
// The value of a key in an attribute text; empty when absent.
QString AttributeValue(const QString& text, const QString& key);

struct ExtNameMapItem {
    QString Name;
    QString ExtName;
};

struct TRemRegEntry {
    const TypeInfo* ClassType = nullptr;  // contracts only
    const TypeInfo* Info = nullptr;
    QString URI;
    QString Name;
    QString ExtName;
    bool IsScalar = false;
    TObjMultiOptions MultiRefOpt = ocDefault;
    unsigned SerializationOpt = 0;
    std::vector<ExtNameMapItem> PropNameMap;
    const QString& XmlName() const { return ExtName.isEmpty() ? Name : ExtName; }
};

class TRemotableTypeRegistry {
public:
    // Each answers whether the registry changed.
    bool RegisterXSClass(const TypeInfo& cls, const QString& uri, const QString& name = {}, const QString& extName = {},
                         bool isScalar = false, TObjMultiOptions multiRef = ocDefault);
    bool RegisterXSInfo(const TypeInfo& info, const QString& uri, const QString& name = {}, const QString& extName = {});
    bool RegisterExternalPropName(const TypeInfo& info, const QString& internalName, const QString& extText);

    struct Found {
        QString uri;
        QString xmlName;
        bool isScalar = false;
    };
    // By class: the first entry of that class. An unregistered class is registered with
    // defaults first (automatic registration).
    Found ClassToURI(const TypeInfo& cls);
    // By namespace and XML name: the first entry in registration order; null when none.
    const TypeInfo* URIToClass(const QString& uri, const QString& xmlName) const;
    // A property's external text: the type's own map, then its parent's; else the name.
    QString GetExternalPropName(const TypeInfo& info, const QString& internalName) const;
    // The internal name for an external text: the type's own map only.
    QString GetInternalPropName(const TypeInfo& info, const QString& extText) const;

    std::size_t Count() const;
    std::vector<TRemRegEntry> Entries() const;

private:
    const TRemRegEntry* byInfo(const TypeInfo& info) const;
    bool add(const TypeInfo& info, bool isClass, const QString& uri, const QString& name, const QString& extName,
             bool isScalar, TObjMultiOptions multiRef);

    mutable QMutex lock_;
    std::deque<TRemRegEntry> entries_;
    std::unordered_map<const TypeInfo*, std::size_t> firstByInfo_;  // the first entry of each metadata
};

struct ParameterMapItem {
    QString Name;
    QString ExtName;
    QString Namespace;  // the attribute text
    unsigned XMLOptions = 0;
};

struct MethodMapItem {
    QString Name;
    QString ExtName;
    QString ReturnName;  // the attribute text
    unsigned XMLOptions = 0;
    std::vector<ParameterMapItem> Parameters;
};

struct InterfaceMapItem {
    QString Name;
    QString ExtName;
    QString UnitName;
    QString GUID;
    const InterfaceDesc* Info = nullptr;
    QString Namespace;
    QString WSDLEncoding;
    QString Documentation;
    QString SOAPAction;
    unsigned InvokeOptions = 0;
    std::vector<MethodMapItem> Methods;
    const MethodMapItem* method(const QString& name) const;
};

class TInvokableClassRegistry {
public:
    bool RegisterInterface(const InterfaceDesc& info, const QString& unitName, const QString& uri,
                           const QString& wsdlEncoding, const QString& doc = {}, const QString& extName = {});
    bool RegisterDefaultSOAPAction(const InterfaceDesc& info, const QString& action);
    bool RegisterInvokeOptions(const InterfaceDesc& info, TIntfInvokeOption option);
    bool RegisterMethodInfo(const InterfaceDesc& info, const QString& method, const QString& extName,
                            const QString& returnText, unsigned xmlOptions);
    bool RegisterParamInfo(const InterfaceDesc& info, const QString& method, const QString& param,
                           const QString& extName, const QString& nsText, unsigned xmlOptions);

    // A copy of the entry of an interface by name; nullopt when not registered.
    std::optional<InterfaceMapItem> Find(const QString& interfaceName) const;
    // The SOAP action of an operation.
    QString GetActionURIOfInfo(const QString& interfaceName, const QString& operation) const;
    std::size_t Count() const;
    std::vector<InterfaceMapItem> Entries() const;

private:
    InterfaceMapItem* byInfo(const InterfaceDesc& info);

    mutable QMutex lock_;
    std::deque<InterfaceMapItem> entries_;
};

} // namespace praxo::services
