// The two grids of the editor's "Retorno" page whose rows belong to the bank account, not
// to the parameter row: the settlement rules per portfolio and the days until credit per
// portfolio of secured collection. Each posted or deleted row is written at once, in its
// own transaction, through the grid's own query; the parameter row's save never writes them.
#pragma once

#include "forms/base/CachedQuery.h"

#include <QString>
#include <QWidget>

#include <functional>

class QStyledItemDelegate;
class QToolButton;

namespace praxo {

class LinhaNovaGrade;
class Session;
class TDBGrid;

namespace parametros {

// The checks of a settlement rule before its post, in order; fills the credited account's
// key from its number (active accounts only) and the descriptions of the typed codes.
// Answers the refusal, empty when the row may be posted.
QString ValidaRegraLiquidacao(Session& s, Dataset& regra);
// The secured-collection row's portfolio must exist.
QString ValidaCarteiraCaucionada(Session& s, Dataset& linha);
// One value by a key bound as :K; Null without a key or a row.
QVariant busca(Session& s, const char* sql, const QVariant& chave);

} // namespace parametros

class PainelGradesConta : public QWidget {
    Q_OBJECT
public:
    // `fixaConta` saves a parameter row still being inserted, so that its account is fixed.
    PainelGradesConta(Session& session, std::function<void()> fixaConta, QWidget* parent = nullptr);
    ~PainelGradesConta() override;

    TCachedQuery Q_Liquidacao_Carteira;
    TCachedQuery Q_ContaCarteiraCaucionada;
    TDBGrid* DBG_LiquidacaoCarteira;
    TDBGrid* DBG_ContaCarteiraCaucionada;
    QToolButton* B_AdicionaLiquidacao;
    QToolButton* B_RemoveLiquidacao;
    QToolButton* B_AdicionaCaucionada;
    QToolButton* B_RemoveCaucionada;

    void Reabre(qint64 conta);
    void AdicionaLiquidacao();
    void AdicionaCaucionada();
    void Remove(TCachedQuery& q);
    // "Cobrança Caucionada" ticked enables the group; "Por Carteira" ('A') the grid.
    void AplicaCaucionada(bool caucionada, const QString& tipo);
    // Posts a row still being edited (closing the editor).
    void PostaPendentes();
    // The row being added to each grid, typed beside it.
    LinhaNovaGrade* PNL_NovaLiquidacao;
    LinhaNovaGrade* PNL_NovaCaucionada;

private:
    void grava(TCachedQuery& q);
    void montaLinhasNovas();
    void validaLiquidacao(const QString& coluna);
    void validaCaucionada();
    Session& session_;
    std::function<void()> fixaConta_;
    QStyledItemDelegate* criterio_ = nullptr;
    qint64 conta_ = 0;
};

} // namespace praxo
