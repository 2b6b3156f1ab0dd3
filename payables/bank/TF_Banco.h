// "Banco": the bank register list. It owns the banks' query and the one bank editor,
// which edits the list's current row.
#pragma once

#include "forms/base/TF_EntryGrid2.h"

#include <memory>

namespace praxo {

class Session;
class TCachedQuery;
class TF_Banco_Detalhe;

class TF_Banco : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco(Session& session, QWidget* parent = nullptr);
    ~TF_Banco() override;

    TF_Banco_Detalhe* F_Banco_Detalhe;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    TCachedQuery& Bancos() { return *query_; }

private:
    std::unique_ptr<TCachedQuery> query_;
};

} // namespace praxo
