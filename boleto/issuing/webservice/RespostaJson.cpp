/*
 * Parses an answer once and hands out references into the parsed tree, raising as soon as its
 * shape differs from what the caller asked for. Lista builds on Em, and Chave does the same check
 * for single elements of a list. The references are valid only while the object holding the tree
 * lives.
 */
#include "RespostaJson.h"

#include "platform/Errors.h"

#include <QStringList>

namespace praxo {
namespace {

QString pathText(std::initializer_list<const char*> path) {
    QStringList parts;
    for (const char* key : path)
        parts << QStringLiteral("\"%1\"").arg(QLatin1String(key));
    return parts.join(QLatin1Char('.'));
}

} // namespace

RespostaJson::RespostaJson(const QByteArray& texto, QString what) : what_(std::move(what)) {
    // With exceptions off, the parser marks bad text, an empty body included, as discarded; the
    // error can then quote the beginning of the answer.
    valor_ = Json::parse(texto.constData(), texto.constData() + texto.size(), nullptr, false);
    if (valor_.is_discarded()) {
        QString inicio = QString::fromUtf8(texto.left(120)).simplified();
        throw Error(QStringLiteral("A resposta do serviço de boletos (%1) não é JSON: \"%2\"").arg(what_, inicio));
    }
}

const Json& RespostaJson::Em(std::initializer_list<const char*> caminho) const {
    const Json* node = &valor_;
    for (const char* key : caminho) {
        // Checked before the access, because operator[] on a const value requires the key to
        // exist. An empty path gives the root.
        if (!node->is_object() || !node->contains(key))
            throw Error(QStringLiteral("A resposta do serviço de boletos (%1) não traz a chave %2.")
                            .arg(what_, pathText(caminho)));
        node = &(*node)[key];
    }
    return *node;
}

const Json& RespostaJson::Lista(std::initializer_list<const char*> caminho) const {
    const Json& node = Em(caminho);
    if (!node.is_array())
        throw Error(QStringLiteral("A resposta do serviço de boletos (%1) traz em %2 outra coisa que uma lista.")
                        .arg(what_, pathText(caminho)));
    return node;
}

QString RespostaJson::TextoDe(const Json& valor) {
    if (valor.is_string())
        return QString::fromStdString(valor.get<std::string>());
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
    return QString::fromStdString(valor.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const Json& RespostaJson::Chave(const Json& objeto, const char* chave, const QString& what) {
    if (!objeto.is_object() || !objeto.contains(chave))
        throw Error(QStringLiteral("A resposta do serviço de boletos (%1) não traz a chave \"%2\".")
                        .arg(what, QLatin1String(chave)));
    return objeto[chave];
}

} // namespace praxo
