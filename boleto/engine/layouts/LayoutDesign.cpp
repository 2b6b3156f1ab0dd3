/*
 * Draws the fixed design of the boleto forms and of the delivery receipt as lists of positioned
 * elements. The ReportDesigner methods each build one element and add it, and the two Desenhar
 * functions call them from top to bottom after opening a band. Value fields are created empty
 * under a name, and FormFill.cpp later finds them by that name to set their text, so names on both
 * sides must change together. Coordinates are measured from the top left of the band. The
 * differences between forms come in through FormDesign and EntregaDesign.
 */
#include "LayoutDesign.h"

#include <Qt>

#include <array>

namespace praxo::boleto {

namespace {
// The first three keep text at the top of its box; Middle centres it both ways and serves the bank
// name and code.
constexpr int Left = Qt::AlignLeft | Qt::AlignTop;
constexpr int Right = Qt::AlignRight | Qt::AlignTop;
constexpr int Center = Qt::AlignHCenter | Qt::AlignTop;
constexpr int Middle = Qt::AlignCenter;
} // namespace

ReportElement& ReportDesigner::Caption(const QString& text, double x, double y, double width, double size,
                                       const QString& name, int alignment) {
    ReportElement e;
    e.name = name;
    e.text = text;
    // The height follows the font: 4/3 turns points into units of 96 to the inch, and 2 more leave
    // some air. Size 6 gives 10 units, which is why values usually start 8 to 10 units below the
    // top of their row.
    e.rect = QRectF(x, y, width, size * 4 / 3 + 2);
    e.fontSize = size;
    // The top flag is added here so that a caller may pass a horizontal flag alone, as the
    // delivery receipt does with Qt::AlignRight.
    e.alignment = alignment | Qt::AlignTop;
    return Add(std::move(e));
}

ReportElement& ReportDesigner::Value(const QString& name, QRectF rect, int alignment, double size, bool bold) {
    ReportElement e;
    e.name = name;
    e.rect = rect;
    e.alignment = alignment;
    e.fontSize = size;
    e.bold = bold;
    return Add(std::move(e));
}

// Holds several lines of text; the form's instructions are written to its list of lines rather
// than to its single text.
ReportElement& ReportDesigner::Memo(const QString& name, QRectF rect, double size) {
    ReportElement e;
    e.kind = ElementKind::Memo;
    e.name = name;
    e.rect = rect;
    e.fontSize = size;
    e.wordWrap = true;
    return Add(std::move(e));
}

ReportElement& ReportDesigner::Logo(const QString& name, QRectF rect, const QString& nameLabel) {
    ReportElement e;
    e.kind = ElementKind::Logo;
    e.name = name;
    e.rect = rect;
    e.fontSize = 10;
    e.bold = true;
    e.alignment = Middle;
    e.wordWrap = true;
    // A logo starts hidden, because several of them can share one box with the bank's name. The
    // name field is linked through nameLabel.
    e.visible = false;
    e.nameLabel = nameLabel;
    return Add(std::move(e));
}

ReportElement& ReportDesigner::Barcode(const QString& name, QRectF rect) {
    ReportElement e;
    e.kind = ElementKind::Barcode;
    e.name = name;
    e.rect = rect;
    return Add(std::move(e));
}

void ReportDesigner::HLine(double x1, double x2, double y, double width) {
    ReportElement e;
    e.kind = ElementKind::Line;
    // The rectangle has no height; its two corners serve as the ends of the line.
    e.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    e.penWidth = width;
    Add(std::move(e));
}

void ReportDesigner::VLine(double x, double y1, double y2, double width) {
    ReportElement e;
    e.kind = ElementKind::Line;
    e.rect = QRectF(QPointF(x, y1), QPointF(x, y2));
    e.penWidth = width;
    Add(std::move(e));
}

void ReportDesigner::CutLine(double y) {
    ReportElement e;
    e.kind = ElementKind::DottedLine;
    e.rect = QRectF(QPointF(0, y), QPointF(LarguraBanda, y));
    e.penWidth = 0.75;
    Add(std::move(e));
}

// Gives the name's top and left, then the tops of the address and the caption. On the receipt the
// name starts at 48, just past the caption that ends at 3 + 44 = 47, and the address at 74 follows
// the name, which ends at 61 + 12 = 73.
PosicaoBeneficiario PosicaoComEndereco(Parte parte) {
    switch (parte) {
    case Parte::Recibo: return {61, 48, 74, 63};
    case Parte::Ficha: return {59, 48, 72, 61};
    default: return {63, 48, 76, 65};
    }
}

// The caption goes to the top of the row and the name below it at the left. The -1 for the address
// is a filler: EscreverFormulario moves the address only when there is one.
PosicaoBeneficiario PosicaoSemEndereco(Parte parte) {
    switch (parte) {
    case Parte::Recibo: return {71, 8, -1, 61};
    case Parte::Ficha: return {68, 8, -1, 59};
    default: return {72, 8, -1, 61};
    }
}

// Row positions are given for a basic grid and shifted by Y: dy moves everything from 37 down, and
// deslocamento adds to that from 84 down. With dy 10 and deslocamento 5, row 59 lands on 69 and
// row 84 on 99. New rows should go through Y as well, or they drift away from their rules on
// shifted forms.
void DesenharFormulario(ReportDesigner& d, const FormDesign& f) {
    const QString& s = f.sufixo;
    const auto n = [&](const char* base) { return Nome(base, s); };
    // Rows of the compensation form's grid, moved as the form asks.
    const auto Y = [&](double y) { return y + (y >= 37 ? f.dy : 0) + (y >= 84 ? f.deslocamento : 0); };
    constexpr double W = 716;  // right edge of the grid
    constexpr double R = 512;  // left edge of the right-hand column

    d.NewBand(f.banda, f.altura);

    // Header: bank logo or name, bank code between two rules, typeable line or title.
    const double headerBottom = Y(37);
    const QRectF bankBox(2, 2, 132, headerBottom - 5);
    // The logos are stacked in the same box as the name field and point to it.
    for (const QString& logo : f.logos) d.Logo(logo, bankBox, n("txtNomeBanco"));
    d.Value(n("txtNomeBanco"), bankBox, Middle, 10, true).wordWrap = true;
    d.VLine(136, 4, headerBottom, 2);
    d.VLine(220, 4, headerBottom, 2);
    d.Value(n("txtCodigoBanco"), QRectF(137, 4, 82, headerBottom - 5), Middle, 18, true);

    // Row 1: local of payment and due date (with the instalment box in front of it).
    d.HLine(0, W, Y(37), 1.5);
    d.Caption(f.lblLocalPagamento, 3, Y(37) + 1, R - 6, 6, n("lblLocalPagamento"));
    d.Value(n("txtLocalPagamento"), QRectF(3, Y(37) + 9, R - 6, 13), Left, 8);
    // The instalment box takes the left part of the right-hand column and the due date the rest.
    // Both variants end at 713, three units inside the grid: 606 + 107 or 515 + 198.
    if (f.parcela) {
        d.VLine(603, Y(37), Y(59));
        d.Caption(QStringLiteral("Parcela"), R + 3, Y(37) + 1, 85);
        d.Value(n("txtParcela"), QRectF(R + 3, Y(37) + 8, 85, 14), Center, 9, true);
        d.Caption(QStringLiteral("Vencimento"), 606, Y(37) + 1, 107);
        d.Value(n("txtDataVencimento"), QRectF(606, Y(37) + 8, 107, 14), Center, 9, true);
    } else {
        d.Caption(QStringLiteral("Vencimento"), R + 3, Y(37) + 1, 198);
        d.Value(n("txtDataVencimento"), QRectF(R + 3, Y(37) + 8, 198, 14), Right, 9, true);
    }

    // Row 2: beneficiary with its address line, agency and payee code.
    d.HLine(0, W, Y(59));
    // These positions are absolute within the band and bypass Y, so changing a form's dy calls for
    // the same change in the position tables.
    const PosicaoBeneficiario pos = PosicaoComEndereco(f.parte);
    d.Caption(f.lblBeneficiario, 3, pos.topoLegenda, 44, 6, n("lblNomeCedente"));
    d.Value(n("txtNomeCedente"), QRectF(pos.esquerdaNome, pos.topoNome, R - pos.esquerdaNome - 4, 12), Left, 8);
    d.Value(n("txtEnderecoCedente"), QRectF(pos.esquerdaNome, pos.topoEndereco, R - pos.esquerdaNome - 4, 8),
            Left, 5);
    d.Caption(f.lblAgencia, R + 3, Y(59) + 1, 198);
    d.Value(n("txtAgenciaCodigoCedente"), QRectF(R + 3, Y(59) + 10, 198, 13), Right, 8);

    // Row 3: document data and nosso número.
    d.HLine(0, W, Y(84));
    {
        // Six edges bound five columns, the last edge being the start of the right-hand column.
        // Column 1 of the usual set runs from 125 to 229, so its value starts at 127 and is 100
        // wide.
        const std::array<double, 6> x = f.colunasCaixa ? std::array<double, 6>{0, 113, 229, 309, 381, R}
                                                       : std::array<double, 6>{0, 125, 229, 309, 381, R};
        const char* fields[] = {"txtDataDocumento", "txtNumeroDocumento", "txtEspecieDocumento", "txtAceite",
                                "txtDataProcessamento"};
        const QString captions[] = {f.lblDataDocumento, QStringLiteral("Número do Documento"),
                                    QStringLiteral("Espécie Doc."), QStringLiteral("Aceite"),
                                    QStringLiteral("Data do Processamento")};
        for (int i = 0; i < 5; ++i) {
            // The first column begins at the grid's left edge and needs no rule before it.
            if (i > 0) d.VLine(x[i], Y(84), Y(108));
            d.Caption(captions[i], x[i] + 3, Y(84) + 1, x[i + 1] - x[i] - 4);
            d.Value(n(fields[i]), QRectF(x[i] + 2, Y(84) + 10, x[i + 1] - x[i] - 4, 13), Center, 8);
        }
        d.Caption(QStringLiteral("Nosso Número"), R + 3, Y(84) + 1, 198);
        d.Value(n("txtNossoNumero"), QRectF(R + 3, Y(84) + 10, 198, 13), Right, 8);
    }

    // Row 4: bank use, CIP, carteira, currency, quantity, value and the document's value.
    d.HLine(0, W, Y(108));
    {
        struct Column { double x; QString caption; QString field; };
        std::vector<Column> columns;
        // The columns are listed first and drawn afterwards, since their number varies. The
        // colunasCaixa set has no CIP box and wins over f.cip, so the CIP field exists only when
        // f.cip is on and colunasCaixa is off.
        const QString cipField = f.parte == Parte::Ficha ? QStringLiteral("txtCip2") : n("txtCIP");
        if (f.colunasCaixa)
            columns = {{0, QStringLiteral("Uso do Banco"), n("txtUsoBanco")},
                       {113, QStringLiteral("Carteira"), n("txtCarteira")},
                       {172, f.lblEspecie, n("txtEspecieMoeda")}};
        else if (f.cip)
            columns = {{0, QStringLiteral("Uso do Banco"), n("txtUsoBanco")},
                       {96, QStringLiteral("CIP"), cipField},
                       {125, QStringLiteral("Carteira"), n("txtCarteira")},
                       {180, f.lblEspecie, n("txtEspecieMoeda")}};
        else
            columns = {{0, QStringLiteral("Uso do Banco"), n("txtUsoBanco")},
                       {125, QStringLiteral("Carteira"), n("txtCarteira")},
                       {180, f.lblEspecie, n("txtEspecieMoeda")}};
        columns.push_back({229, f.lblQuantidade, n("txtQuantidadeMoeda")});
        columns.push_back({381, f.lblValor, n("txtValorMoeda")});
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const double x1 = columns[i].x;
            // A column ends where the next begins and the last one at R, so the list has to stay
            // ordered by x. The last, from 381 to 512, gets a value 127 wide.
            const double x2 = i + 1 < columns.size() ? columns[i + 1].x : R;
            if (i > 0) d.VLine(x1, Y(108), Y(132));
            d.Caption(columns[i].caption, x1 + 3, Y(108) + 1, x2 - x1 - 4);
            d.Value(columns[i].field, QRectF(x1 + 2, Y(108) + 10, x2 - x1 - 4, 13), Center, 8);
        }
        d.Caption(QStringLiteral("(=) Valor do Documento"), R + 3, Y(108) + 1, 198);
        d.Value(n("txtValorDocumento"), QRectF(R + 3, Y(108) + 9, 198, 14), Right, 9, true);
    }

    // Instructions and the right-hand column of amounts.
    d.HLine(0, W, Y(132));
    d.Caption(f.lblInstrucoes, 3, Y(132) + 1, R - 6, 6, n("lblInstrucoes"));
    // Starting at 5 and 502 wide, the text ends at 507, clear of the rule at 512.
    d.Memo(n("txtInstrucoes"), QRectF(5, Y(132) + 11, 502, f.alturaMemo), f.fonteInstrucoes);
    {
        struct Amount { double y; QString caption; const char* captionName; const char* field; };
        // Rows are 24 units apart, from 132 down to the payer block at 252. Only the two captions
        // that EscreverFormulario may blank carry a name; the rest stay anonymous.
        const Amount amounts[] = {
            {132, f.lblDesconto, nullptr, "txtValorDescontoAbatimento"},
            {156, f.lblOutrasDeducoes, "lblOutrasDeducoes", "txtValorDescontoAbatimentoB"},
            {180, f.lblMora, nullptr, "txtValorMoraMulta"},
            {204, QStringLiteral("(+) Outros Acréscimos"), "lblOutrosAcrescimos", "txtValorMoraMultaB"},
            {228, QStringLiteral("(=) Valor Cobrado"), nullptr, "txtValorCobrado"},
        };
        for (const Amount& a : amounts) {
            // The rule above the first amount is already there as part of the full-width one at
            // 132.
            if (a.y > 132) d.HLine(R, W, Y(a.y));
            d.Caption(a.caption, R + 3, Y(a.y) + 1, 198, 6, a.captionName ? n(a.captionName) : QString());
            d.Value(n(a.field), QRectF(R + 3, Y(a.y) + 10, 198, 13), Right, 8);
        }
    }

    // Payer block, with the guarantor row at its foot.
    d.HLine(0, W, Y(252));
    d.Caption(f.lblPagador, 3, Y(252) + 2, 28);
    d.Value(n("txtSacadoNome"), QRectF(32, Y(252) + 2, R - 36, 12), Left, 8);
    d.Value(n("txtSacadoRuaNumeroComplemento"), QRectF(32, Y(252) + 14, R - 36, 12), Left, 8);
    d.Value(n("txtSacadoCEPBairroCidadeEstado"), QRectF(32, Y(252) + 26, R - 36, 12), Left, 8);
    d.Caption(f.lblCpfPagador, R + 3, Y(252) + 1, 198);
    // Wrapping lets a long tax number use the second line of this 19-unit box.
    d.Value(n("txtSacadoCPFCGC"), QRectF(R + 3, Y(252) + 9, 198, 19), Left, 8).wordWrap = true;
    d.HLine(R, W, Y(280));
    d.Caption(QStringLiteral("Código de Baixa"), R + 3, Y(280) + 1, 198);
    d.Value(n("txtCodigoBaixa"), QRectF(R + 3, Y(280) + 10, 198, 13), Left, 8);
    // Without this row the form has no lblSacadoAvalista, which is how EscreverFormulario knows to
    // skip the guarantor.
    if (f.sacadorAvalista) {
        d.Caption(QStringLiteral("Sacador / Avalista "), 3, Y(298), 66, 6, n("lblSacadoAvalista")).bold = true;
        d.Value(n("txtSacadoAvalistaNome"), QRectF(70, Y(298), 306, 10), Left, 6, true);
        d.Value(n("txtSacadoAvalistaCPFCGC"), QRectF(381, Y(298), 128, 10), Left, 6, true);
    }
    // Drawn in one piece from the first row to the foot, so the rows above do not draw this edge
    // themselves.
    d.VLine(R, Y(37), Y(309));
    d.HLine(0, W, Y(309), 1.5);

    // Foot of the form.
    switch (f.parte) {
    case Parte::Compensacao:
        d.Caption(QStringLiteral("Autenticação mecânica - Ficha de Compensação"), R, Y(309) + 1, 204);
        // Only the compensation form has a barcode. It stands below the closing rule and reaches
        // 49 units further down from Y(316), so the band's height must allow for it.
        d.Barcode(n("imgCodigoBarras"), QRectF(0, Y(316), 415, 49));
        break;
    case Parte::Recibo:
        d.Caption(f.lblAutenticacao, R, Y(309) + 1, 204);
        // The run of blanks leaves space to write the cheque number by hand.
        d.Caption(QStringLiteral("Recebimento através do cheque núm.                             do banco"), 8,
                  Y(309) + 3, 500);
        d.Caption(QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"), 8, Y(309) + 11,
                  500);
        d.Caption(f.ultimaLinhaCheque, 8, Y(309) + 19, 500);
        break;
    default:
        d.Caption(f.lblAutenticacao, R, Y(309) + 1, 204);
        break;
    }
    // A negative position means no cut line. The value is used as given, without the shift of Y.
    if (f.corte >= 0) d.CutLine(f.corte);
}

// This band has one fixed grid, with no row shifts, and its field names end in Entrega instead of
// taking a form suffix. They have to agree with those in EscreverEntrega.
void DesenharComprovanteEntrega(ReportDesigner& d, const EntregaDesign& e) {
    d.NewBand(QStringLiteral("QRBandComprovanteEntrega"), 187);
    constexpr double W = 716;
    const QRectF bankBox(2, 2, 136, 33);
    for (const QString& logo : e.logos) d.Logo(logo, bankBox, QStringLiteral("txtNomeBancoEntrega"));
    d.Value(QStringLiteral("txtNomeBancoEntrega"), bankBox, Middle, 9, true).wordWrap = true;
    d.VLine(141, 4, 37, 2);
    d.VLine(225, 4, 37, 2);
    d.Value(QStringLiteral("txtCodigoBancoEntrega"), QRectF(142, 4, 82, 32), Middle, 16, true);
    d.Caption(QStringLiteral("Comprovante de Entrega"), 226, 14, 481, 11, {}, Qt::AlignRight);
    d.HLine(0, W, 37, 1.5);

    // Draws one cell, with the caption at its top and the value 9 units lower. For the cell from
    // 300 to 440 the value starts at 303 and is 134 wide. An empty field name gives a caption
    // alone.
    const auto box = [&](double x1, double x2, double y, const QString& caption, const QString& field, int align) {
        d.Caption(caption, x1 + 3, y + 1, x2 - x1 - 5);
        if (!field.isEmpty()) d.Value(field, QRectF(x1 + 3, y + 10, x2 - x1 - 6, 12), align, 7);
    };
    box(0, 300, 37, e.lblBeneficiario, QStringLiteral("txtNomeCedenteEntrega"), Left);
    box(300, 440, 37, e.lblAgencia, QStringLiteral("txtAgenciaCodigoCedenteEntrega"), Left);
    d.HLine(0, 440, 61);
    box(0, 300, 61, e.lblPagador, QStringLiteral("txtSacadoNomeEntrega"), Left);
    box(300, 440, 61, QStringLiteral("Nosso Número"), QStringLiteral("txtNossoNumeroEntrega"), Left);
    d.HLine(0, 440, 84);
    box(0, 85, 84, QStringLiteral("Vencimento"), QStringLiteral("txtDataVencimentoEntrega"), Left);
    box(85, 203, 84, QStringLiteral("N. do Documento"), QStringLiteral("txtNumeroDocumentoEntrega"), Left);
    box(203, 300, 84, QStringLiteral("Espécie Moeda"), QStringLiteral("txtEspecieMoedaEntrega"), Center);
    box(300, 440, 84, QStringLiteral("Valor do Documento"), QStringLiteral("txtValorDocumentoEntrega"), Left);
    d.VLine(85, 84, 109);
    d.VLine(203, 84, 109);
    d.VLine(300, 37, 109);
    // This rule runs on to 134 because the signature row below is also divided at 440.
    d.VLine(440, 37, 134);

    // Reasons of non-delivery, ticked by the courier.
    d.Caption(QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"), 441, 38, 275, 6, {},
              Qt::AlignHCenter);
    // The first index is the column and the second the row: reasons[1][2] is printed at x 521 and
    // y 55 + 2 * 17 = 89.
    const char* reasons[3][3] = {{"(  ) Mudou-se", "(  ) Recusado", "(  ) Desconhecido"},
                                 {"(  ) Ausente", "(  ) Não Procurado", "(  ) Endereço insuficiente"},
                                 {"(  ) Não existe n. indicado", "(  ) Falecido", "(  ) Outros(anotar no verso)"}};
    const double columns[3] = {445, 521, 616};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            d.Caption(QString::fromUtf8(reasons[c][r]), columns[c], 55 + r * 17, c == 2 ? 100 : 95);

    // Signature row, left blank for handwriting.
    d.HLine(0, W, 109);
    // Six edges make five cells, so marks[i + 1] is still valid for the last one, which ends at W.
    const double marks[] = {0, 143, 232, 440, 529, W};
    const char* captions[] = {"Recebi(emos) o bloqueto", "Data", "Assinatura", "Data", "Entregador"};
    for (int i = 0; i < 5; ++i) {
        if (i > 0) d.VLine(marks[i], 109, 134);
        d.Caption(QString::fromUtf8(captions[i]), marks[i] + 3, 110, marks[i + 1] - marks[i] - 5);
    }

    d.HLine(0, W, 134);
    d.Caption(QStringLiteral("Local de Pagamento"), 3, 135, 610, 6, QStringLiteral("lblLocalPagamentoEntrega"));
    d.Value(QStringLiteral("txtLocalPagamentoEntrega"), QRectF(3, 145, 610, 12), Left, 7);
    d.VLine(617, 134, 160);
    d.Caption(QStringLiteral("Data Processamento"), 620, 135, 94);
    d.Value(QStringLiteral("txtDataProcessamentoEntrega"), QRectF(620, 145, 94, 12), Left, 7);
    d.HLine(0, W, 160);
    // The cut falls 14 units above the end of the 187-unit band, which keeps a margin between this
    // receipt and what follows.
    d.CutLine(173);
}

} // namespace praxo::boleto
