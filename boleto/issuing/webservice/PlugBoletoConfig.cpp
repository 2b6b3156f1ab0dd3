/*
 * Builds the web-service configuration from settings, checking each address and wait before use,
 * so that a bad value raises here by its setting name. Load takes the addresses through
 * baseAddress and the waits through waitSetting; semCredenciais only cleans the address quoted in
 * an error.
 */
#include "PlugBoletoConfig.h"

#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QUrl>

namespace praxo {
namespace {

// The address as a message may show it: whatever comes before its last "@" after the
// scheme may be a user and password (one with a "/", "?" or "#" in it too), and is never
// echoed.
QString semCredenciais(const QString& text) {
    const qsizetype arroba = text.lastIndexOf(u'@');
    if (arroba < 0) return text;
    const qsizetype esquema = text.indexOf(QLatin1String("://"));
    const qsizetype de = esquema >= 0 && esquema < arroba ? esquema + 3 : 0;
    return text.left(de) + QStringLiteral("***") + text.mid(arroba);
}

// An address the client may send the identification headers to: http or https with a host.
QString baseAddress(const QString& key, const QString& value) {
    QString text = value.trimmed();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (text.isEmpty())
        throw Error(QStringLiteral("O endereço do serviço de boletos não está configurado (PRAXO_%1).").arg(key));
    // Strict parsing may reject an address before its user part is known, so the hint about
    // credentials also looks for a plain "@" in the text.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        throw Error(QStringLiteral("O endereço do serviço de boletos em PRAXO_%1 não é um endereço http ou https%2: \"%3\".")
                        .arg(key,
                             url.userInfo().isEmpty() && !text.contains(u'@')
                                 ? QString()
                                 : QStringLiteral(" sem usuário e senha (a identificação vai em PRAXO_WS_TOKEN_SH)"),
                             semCredenciais(text)));
    return text;
}

int waitSetting(const char* key, int defaultValue) {
    const qlonglong value = IntegerSetting(QLatin1String(key), defaultValue);
    // The range is checked on the 64-bit value, before the narrowing to int could change it.
    if (value < 0 || value > 600000)
        throw Error(QStringLiteral("Configuração PRAXO_%1 inválida: a espera vai de 0 a 600000 milissegundos.")
                        .arg(QLatin1String(key)));
    return int(value);
}

} // namespace

PlugBoletoConfig PlugBoletoConfig::Load() {
    PlugBoletoConfig c;
    c.baseA = baseAddress(QStringLiteral("WS_URL"), Setting(QStringLiteral("WS_URL")));
    const QString b = Setting(QStringLiteral("WS_URL_IMPRESSAO"));
    // A blank print address falls back to baseA, which is why baseA is read and checked first.
    c.baseB = b.trimmed().isEmpty() ? c.baseA : baseAddress(QStringLiteral("WS_URL_IMPRESSAO"), b);
    c.cnpjSh = Setting(QStringLiteral("WS_CNPJ_SH")).trimmed();
    c.tokenSh = Setting(QStringLiteral("WS_TOKEN_SH")).trimmed();
    const QString cedente = Setting(QStringLiteral("WS_CNPJ_CEDENTE")).trimmed();
    c.cnpjCedente = cedente.isEmpty() ? c.cnpjSh : cedente;
    c.esperaImpressaoMs = waitSetting("WS_ESPERA_IMPRESSAO", 5000);
    c.esperaPdfMs = waitSetting("WS_ESPERA_PDF", 6000);
    return c;
}

} // namespace praxo
