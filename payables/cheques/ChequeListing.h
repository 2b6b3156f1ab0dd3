// "Relação Cheques Emitidos": the cheques of a print run, one line per title they pay
// (or one line for a cheque that pays none), grouped by supplier with the group's sum and
// a grand total, on letter paper.
#pragma once

#include "forms/base/PagedReport.h"
#include "forms/base/ReportLogo.h"

#include <QDate>
#include <QString>

#include <vector>

namespace praxo {
class Session;
}

namespace praxo::cheque {

struct LinhaRelacao {
    QString documento;
    qint64 contaContabil = 0;
    QString fornecedor;  // RAZAO_SOCIAL_FORNECEDOR
    qint64 codigoFornecedor = 0;
    QString nominal;
    double valor = 0;
    qint64 titulo = 0;
    QString numeroTitulo, numeroTituloBanco;
    QDate vencimento, data;
};

// The listing's rows for the movements, ordered by date, supplier and document.
std::vector<LinhaRelacao> LeRelacao(Session& session, const std::vector<qint64>& movimentos);

class TF_Rel_Cheque_Emitido : public PagedReport {
public:
    TF_Rel_Cheque_Emitido(QString banco, std::vector<LinhaRelacao> linhas);
    int Paginas() const override;
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return QStringLiteral("Relação Cheques Emitidos"); }
    QPageSize Papel() const override { return QPageSize(QPageSize::Letter); }
    void PintaPagina(QPainter& p, int pagina) const override;

    // The printed lines, page by page (tests read the layout without painting).
    struct Linha {
        enum Tipo { Grupo, Detalhe, SomaGrupo, Total } tipo;
        QStringList textos;
    };
    const std::vector<std::vector<Linha>>& Pagina() const { return paginas_; }

    // The company logo of the header, from the session's company.
    mutable ReportLogo QRImage1;
    Session* Sessao = nullptr;

private:
    QString banco_;
    std::vector<std::vector<Linha>> paginas_;
};

} // namespace praxo::cheque
