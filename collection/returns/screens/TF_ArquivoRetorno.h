// The list of a company's bank return files for one bank and a date range: their state
// and line counts, a new return handed to the return form, deleting or ignoring a return,
// the notice of returns still pending and the company's last return folder. The return
// form works on this list's current row and calls back into it.
#pragma once

#include "forms/base/TCF_EntryGrid7.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;

namespace praxo {

class Query;
class TDBGrid;
class TNumEdit;
class TkvDataControl;
class TkvPesquisa;

class TF_ArquivoRetorno : public TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_ArquivoRetorno(Session& session, QWidget* parent = nullptr);
    ~TF_ArquivoRetorno() override;

    // The form the record controller shows for a new or an existing return; the return
    // form's screen installs itself here.
    static std::function<TF_Global_Form5*(TF_ArquivoRetorno& lista, QWidget* owner)>& FormularioDetalhe();

    QComboBox* comboEmpresas;
    TNumEdit* nedtCodBanco;
    TkvPesquisa* kvPesquisa1;
    QLabel* lblBanco;
    QDateEdit* cxDataInicial;
    QDateEdit* cxDataFinal;
    QGroupBox* grpAtencao;
    QToolButton* btnVerAtencao;
    QToolButton* btnExportaExcel;
    TDBGrid* DtvRetorno;
    QAction* Exclui2 = nullptr;
    QAction* Localizar1 = nullptr;
    TkvDataControl* kvDataControl;
    Query& qryEmpresa() { return *qryEmpresa_; }

    QString DiretorioRetorno;

    // The selected company's code (0: "< Todas >").
    int EmpresaSelecionada() const;
    QString PegarDiretorioRetorno(double Empresa);
    void SetarDiretorioRetorno(const QString& Diretorio, double Empresa);
    void SetarParametroMainQuery();
    bool ValidacaoRetornoExcluir();
    bool VisualizaAtencao();
    void ExibeAtencao(bool exibe);
    // What leaving the bank edit does: the bank's name from the lookup.
    void nedtCodBancoExit();

    void FormShow() override;
    void Ativa_Desativa_Botoes() override;
    void B_LocalizaClick() override;
    void btnIgnoradoClick();
    void btnVerAtencaoClick();
    void btnExportaExcelClick();

private:
    void abreEmpresas();
    void antesDeInserir();
    void aoInserir();
    void antesDeExcluir();
    void mostraRetornoVisitado();
    std::unique_ptr<Query> qryEmpresa_;
    int colunas_ = 0;
};

// The list the screens and the return form reach: the last one created.
TF_ArquivoRetorno* F_ArquivoRetorno();

// The returns' query as the list keeps it: its statement, the table its rows are written
// to by key, the computed columns kept out of the writes, and a file name never blank.
void PreparaRetornos(TCachedQuery& retornos);

} // namespace praxo
