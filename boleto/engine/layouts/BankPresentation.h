// What the general boleto layout shows for each payee bank: the logo boxes of each part,
// the bank-code label, the "Local de Pagamento" caption and the header's name label.
// This system has no logo pictures: a logo box prints the bank's name as text.
#pragma once

#include "LayoutDesign.h"

#include <QString>
#include <QStringList>

#include <span>

namespace praxo::boleto {

struct LogoBanco {
    const char* codigo;
    const char* recibo;
    const char* ficha;
    const char* compensacao;
    const char* entrega;  // nullptr: the delivery receipt has no logo of this bank
};

// The banks with a logo on the general layout, with the component names per part.
std::span<const LogoBanco> LogosLayoutGeral();
// The logo boxes of one part of the general layout.
QStringList LogosDaParte(Parte parte);
// The bank's logo box in that part of the general layout; empty when it has none there.
QString LogoDoBanco(const QString& banco, Parte parte);

// The bank-code label: "237-2" for correspondent 229, "237-4" for 707, "094-1", "748-X",
// "329-8", else Codigo + "-" + Digito.
QString RotuloCodigoBanco(const QString& banco, const QString& digito, const QString& correspondente);

// The "Local de Pagamento" caption; `nomeNoCabecalho` is the text the part's name label
// holds after the logo rule (empty where a logo replaced the name).
QString LegendaLocalPagamento(const QString& banco, const QString& correspondente, const QString& nomeNoCabecalho);

// Header of one part of the general layout: name label, logos, code label, caption.
void ApresentarCabecalho(BoletoReport& relatorio, Parte parte, const QString& banco, const QString& nomeBanco,
                         const QString& digito, const QString& correspondente);

// Names of a part's header and caption fields.
QString CampoNomeBanco(Parte parte);
QString CampoCodigoBanco(Parte parte);
QString CampoLegendaLocal(Parte parte);
QString SufixoDaParte(Parte parte);

} // namespace praxo::boleto
