// The inconsistency viewer: the messages the boleto batch and the row rules logged for one
// title, in the order they were recorded. The list's "Gerado" cell opens it.
#pragma once

#include "forms/base/TCF_DetailGrid7.h"

#include <memory>

namespace praxo {

class Query;
class Session;
class TDBGrid;

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Inconsistencias(Session& session, double sequencial_titulo_receber, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Inconsistencias() override;

    Query* Q_Inconsistencias;
    TDBGrid* DBGrid1;

private:
    std::unique_ptr<Query> query_;
};

} // namespace praxo
