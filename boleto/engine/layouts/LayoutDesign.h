// Design-time helpers of the boleto layouts: the shared grid of boxes of the three forms
// (payer's receipt, registration form, compensation form) and the delivery receipt, with
// the few switches by which the four layouts differ.
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QStringList>

namespace praxo::boleto {

// Adds bands and elements to a report under construction.
class ReportDesigner : public BoletoReport {
public:
    ReportBand& NewBand(const QString& name, double height) { return AddBand(name, height); }
    ReportElement& Caption(const QString& text, double x, double y, double width, double size = 6,
                           const QString& name = {}, int alignment = 0x0001);
    ReportElement& Value(const QString& name, QRectF rect, int alignment, double size = 8, bool bold = false);
    ReportElement& Memo(const QString& name, QRectF rect, double size);
    ReportElement& Logo(const QString& name, QRectF rect, const QString& nameLabel);
    ReportElement& Barcode(const QString& name, QRectF rect);
    void HLine(double x1, double x2, double y, double width = 1);
    void VLine(double x, double y1, double y2, double width = 1);
    void CutLine(double y);

protected:
    ReportDesigner() = default;
};

enum class Parte { Entrega, Recibo, Ficha, Compensacao };

// What a layout changes in the grid of one form.
struct FormDesign {
    Parte parte = Parte::Compensacao;
    QString sufixo;  // of the field names: "" receipt, "2" registration form, "3" compensation form
    QString banda;
    double altura = 378;
    double corte = -1;  // y of the dotted cut line; none when negative
    double dy = 0;  // the grid below the header drawn this much lower (negative: higher)
    double deslocamento = 0;  // rows from the document dates down, further lower
    bool cip = true;
    bool colunasCaixa = false;  // document number and carteira at x 113, currency at x 172
    bool parcela = false;  // "Parcela" box beside a narrower "Vencimento"
    bool sacadorAvalista = true;
    double alturaMemo = 105;
    double fonteInstrucoes = 7;
    QStringList logos;  // logo boxes of the header, by component name
    QString lblLocalPagamento =
        QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    QString lblBeneficiario = QStringLiteral("Beneficiário");
    QString lblAgencia = QStringLiteral("Agência/Código Beneficiário");
    QString lblPagador = QStringLiteral("Pagador");
    QString lblCpfPagador = QStringLiteral("CPF/CNPJ do Pagador");
    QString lblDataDocumento = QStringLiteral("Data do Documento");
    QString lblEspecie = QStringLiteral("Espécie");
    QString lblQuantidade = QStringLiteral("Quantidade");
    QString lblValor = QStringLiteral("Valor");
    QString lblDesconto = QStringLiteral("(-) Desconto/Abatimento");
    QString lblOutrasDeducoes = QStringLiteral("(-) Outras Deduções");
    QString lblMora = QStringLiteral("(+) Mora/Multa");
    QString lblInstrucoes = QStringLiteral(
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    QString lblAutenticacao = QStringLiteral("Autenticação mecânica");
    QString ultimaLinhaCheque = QStringLiteral("banco pagador.");
};

// The band of one form with its grid, captions and value fields.
void DesenharFormulario(ReportDesigner& d, const FormDesign& f);

struct EntregaDesign {
    QStringList logos;
    QString lblBeneficiario = QStringLiteral("Beneficiário");
    QString lblAgencia = QStringLiteral("Agência/Código Beneficiário");
    QString lblPagador = QStringLiteral("Pagador");
};
// The delivery receipt band.
void DesenharComprovanteEntrega(ReportDesigner& d, const EntregaDesign& e);

// Field name of a form: the base name followed by the form's suffix.
inline QString Nome(const char* base, const QString& sufixo) { return QLatin1String(base) + sufixo; }

// Positions of the beneficiary name: top and left of the name, top of the address line,
// top of the "Beneficiário" caption; with and without the payee's address.
struct PosicaoBeneficiario {
    double topoNome, esquerdaNome, topoEndereco, topoLegenda;
};
PosicaoBeneficiario PosicaoComEndereco(Parte parte);
PosicaoBeneficiario PosicaoSemEndereco(Parte parte);

} // namespace praxo::boleto
