// The register of return reasons: a list filtered on active or inactive reasons and its
// editor. A weight-loss flag, once saved, can no longer be taken away.
#pragma once

#include "forms/base/CachedQuery.h"
#include "forms/base/TF_DetailGrid2.h"
#include "forms/base/TF_EntryGrid2.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace praxo {

class Session;
class TDBEdit;

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_MotivoDevolucaoDetalhe(Session& session, TCachedQuery& table, QWidget* parent = nullptr);
    ~TF_MotivoDevolucaoDetalhe() override;
    TDBEdit* DBEdit1;
    QCheckBox* ckbQuebraPeso;
    QCheckBox* ckbConfirmar;
    QCheckBox* ckbAtivo;
    QComboBox* cmbSetorOcorrenciaDevolucao;
    std::function<void()> AoFechar;  // the list reopens itself when the editor closes

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void carrega();
    TCachedQuery& table_;
    Session& session_;
    int listener_ = 0;
    bool carregando_ = false;
};

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(Session& session, QWidget* parent = nullptr);
    ~TF_MotivoDevolucao() override;

    TCachedQuery Q_MotivoDevolucao;
    QRadioButton* rdgAtivo;
    QRadioButton* rdgInativo;
    TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe;

    void FormShow() override;
    void Reabre();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
};

} // namespace praxo
