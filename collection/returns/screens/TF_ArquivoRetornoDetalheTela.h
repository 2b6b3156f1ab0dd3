// The screen of one collection return ("Importação do Arquivo Retorno"), opened by the return
// list on its current return: the header (date, bank, file, account entry, layout), the
// lines grid with selection, exclusion and details, the errors grid, and the import and
// processing buttons. Every change of a line is written to the database at once.
#pragma once

#include "forms/base/TCF_DetailGrid7.h"

#include <QString>

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace praxo {

class Query;
class Session;
class TDBGrid;
class TkvPesquisa;

class TF_ArquivoRetornoDetalheTela : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    // cabecalho: the list's current return (PRAXO_FIN.RETORNO row with NOME_BANCO, PROCESSADO
    // and NUMERO_CONTA); empresa: the list's company (0 = all).
    TF_ArquivoRetornoDetalheTela(Session& session, Dataset& cabecalho, int empresa, QWidget* parent = nullptr);
    ~TF_ArquivoRetornoDetalheTela() override;

    QPushButton* B_ImportarArquivo;
    QPushButton* B_ProcessarRetorno;
    QLabel* lblData;
    QLabel* lblBanco;
    QLabel* lblArquivo;
    QLineEdit* DBEContaCorrente;
    TkvPesquisa* kvPesquisa1;
    QLabel* lblNomeConta;
    QGroupBox* rgLayout;
    TDBGrid* grdRetorno;
    TDBGrid* grdErros;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    QPushButton* b_InverterSelecao;
    QPushButton* btnExcluir;
    QPushButton* btnDetalhes;
    QPushButton* B_Corrige;
    QPushButton* btnExportaExcel;

    Query& cdsRetorno() { return *linhas_; }
    QString ArquivoImportado;

    // What showing the form does (also run by the constructor).
    void FormShow();
    void DBEContaCorrenteExit();
    void B_ImportarArquivoClick();
    void B_ProcessarRetornoClick();
    void SelecionarLinhas(int valor);
    void b_InverterSelecaoClick();
    void btnExcluirClick();
    // Turns the current Itaú line refused as "título não registrado" (occurrence 16) into an
    // occurrence 12.
    void B_CorrigeClick();
    // The lines grid to a spreadsheet the user names; nothing without lines.
    void btnExportaExcelClick();
    // Whether the current line may be corrected (B_Corrige's rule).
    bool PodeCorrigir() const;
    // The title column's search (F3 in that column): a line whose title was not found gets
    // one of the bank's titles; a change of its title key goes to the audit trail.
    void PesquisaTituloLinha();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant cabecalho(const char* campo) const;
    qint64 retorno() const;
    bool processado() const;
    void recarrega();
    void estadoBotoes();
    double buscaSequencialContaCorrente(double numero);
    void importa(const QString& arquivo);
    // The import of an account registered at the boleto web service: the file goes to the
    // service, whose processed return the web-service consult brings back as lines.
    void enviaServicoBoletos();

    Session& session_;
    Dataset& cabecalho_;
    int empresa_;
    std::unique_ptr<Query> linhas_;
    std::unique_ptr<Query> erros_;
    QButtonGroup* layouts_;
    bool processadoBanco_ = false;
    bool processou_ = false;   // a run was started from this screen
};

} // namespace praxo
