// The instruction dialog of the title editor ("Detalhes Instrução"): one row of the
// editor's instruction dataset, saved through the record-editor protocol. A changed row
// may only have its observation edited; the instruction's code decides the complement.
#pragma once

#include "forms/base/TF_DetailGrid2.h"

class QToolButton;

namespace praxo {

class Dataset;
class Session;
class TDBEdit;
class TF_PesquisaGlobal;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `titulo` is the title row the instructions belong to (its state decides the date).
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(Session& session, TCachedQuery& instrucoes, Dataset& titulo,
                                             QWidget* parent = nullptr);

    TDBEdit* DBEdit_DATA;
    TDBEdit* DBEdit1;  // instruction code
    QToolButton* b_instrucao;
    TDBEdit* DBEdit_DESCRICAO;
    TDBEdit* DBEdit2;  // complement
    TDBEdit* DBMemo_OBSERVACAO;

    void FormShowInstrucao();
    void CodigoExit();
    void b_instrucaoClick();
    void B_NovoClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set(const QString& field, const QVariant& value);
    void complemento(bool habilitado, const QString& mascara);

    Session& session_;
    Dataset& titulo_;
    TF_PesquisaGlobal* pesquisa_;
};

} // namespace praxo
