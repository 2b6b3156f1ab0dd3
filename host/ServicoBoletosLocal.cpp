#include "ServicoBoletosLocal.h"

#include "platform/Settings.h"

#include <QUuid>

namespace praxo::host {
namespace {

void poe(const char* chave, const QString& valor) {
    qputenv(QByteArray("PRAXO_") + chave, valor.toLocal8Bit());
}

} // namespace

std::unique_ptr<standin::PlugBoletoStandIn> IniciaServicoBoletosLocal() {
    QString cnpj = Setting(QStringLiteral("WS_CNPJ_SH"));
    QString token = Setting(QStringLiteral("WS_TOKEN_SH"));
    // Each half is filled in by itself, so a configured value is kept even when the other is
    // missing.
    if (cnpj.isEmpty())
        poe("WS_CNPJ_SH", cnpj = QStringLiteral("00000000000191"));
    if (token.isEmpty())
        poe("WS_TOKEN_SH", token = QUuid::createUuid().toString(QUuid::Id128));
    auto servico = std::make_unique<standin::PlugBoletoStandIn>(cnpj.toStdString(), token.toStdString());
    servico->Inicia();
    const QString endereco = QString::fromStdString(servico->Endereco());
    poe("WS_URL", endereco);
    poe("WS_URL_IMPRESSAO", endereco);
    return servico;
}

} // namespace praxo::host
