// The four boleto layouts. Each is an A4 report of four bands in print order: delivery
// receipt ("QRBandComprovanteEntrega"), payer's receipt ("QRSubDetail1"), registration
// form ("QRFichaRegistro") and compensation form ("bandDetalhe"); the fill methods enable
// or disable the first and the third.
#pragma once

#include "LayoutDesign.h"

namespace praxo::boleto {

enum class LayoutBoleto { Geral, Caixa104, Banestes021, SemRegistro399 };

// The report class name of a layout ("TBoleto", "TBoleto104", "TBoleto021", "TBoletoSemRegistro").
QString NomeDoLayout(LayoutBoleto layout);

class LayoutReport : public ReportDesigner {
public:
    virtual LayoutBoleto Layout() const = 0;
};

// The general layout, every bank but the three below.
class TBoleto : public LayoutReport {
public:
    TBoleto();
    LayoutBoleto Layout() const override { return LayoutBoleto::Geral; }
};

// Caixa: one logo per part, its own captions, the customer-service lines on the receipt.
class TBoleto104 : public LayoutReport {
public:
    TBoleto104();
    LayoutBoleto Layout() const override { return LayoutBoleto::Caixa104; }
};

// Banestes: the ASBACE key at the foot of each instruction box.
class TBoleto021 : public LayoutReport {
public:
    TBoleto021();
    LayoutBoleto Layout() const override { return LayoutBoleto::Banestes021; }
};

// HSBC without registration: the older captions and the instalment box.
class TBoletoSemRegistro : public LayoutReport {
public:
    TBoletoSemRegistro();
    LayoutBoleto Layout() const override { return LayoutBoleto::SemRegistro399; }
};

// The Caixa receipt's customer-service lines.
QStringList LinhasAtendimentoCaixa();

} // namespace praxo::boleto
