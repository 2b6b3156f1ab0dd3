// "Vencimentos da Nota de Entrada": the payable titles of one entry invoice, those it names
// in its due-date rows included, with what is open and settled of each.
#pragma once

#include "forms/base/BaseForms.h"

#include <memory>

namespace praxo {

class Query;
class Session;
class TDBGrid;

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada(Session& session, QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    qint64 pb_Sequencial_Nota_Entrada = 0;
    std::unique_ptr<Query> Q_VencimentosNotaEntrada;
    TDBGrid* DBGrid1;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace praxo
