// The screen of one collection return ("Importação do Arquivo Retorno"), opened by the return
// list on its current return: the header (date, bank, file, account entry, layout), the
// lines grid with selection, exclusion, corrections and details, the errors grid, and the
// import and processing buttons. The list keeps one instance and shows it again for each
// return; every showing reads the list's current row afresh. Every change of a line is
// written to the database at once; the header is written when its account is entered and
// before an import.
#pragma once

#include "forms/base/TCF_DetailGrid7.h"

#include <QString>

#include <functional>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace praxo {

class Query;
class Session;
class TCachedQuery;
class TDBEdit;
class TDBGrid;
class TkvPesquisa;

class TF_ArquivoRetornoDetalheTela : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    // cabecalho: the list's returns, whose current row (being inserted or browsed) is the
    // return shown (PRAXO_FIN.RETORNO with NOME_BANCO, PROCESSADO and NUMERO_CONTA);
    // empresa: the list's company at the time it is asked (0 = all).
    TF_ArquivoRetornoDetalheTela(Session& session, TCachedQuery& cabecalho, std::function<int()> empresa,
                                 QWidget* parent = nullptr);
    TF_ArquivoRetornoDetalheTela(Session& session, TCachedQuery& cabecalho, int empresa, QWidget* parent = nullptr);
    ~TF_ArquivoRetornoDetalheTela() override;

    QPushButton* B_ImportarArquivo;
    QPushButton* B_ProcessarRetorno;
    QLabel* lblRetorno;
    QLabel* lblData;
    QLabel* lblBanco;
    QLabel* lblArquivo;
    TDBEdit* DBEContaCorrente;
    TkvPesquisa* kvPesquisa1;
    QLabel* lblNomeConta;
    QGroupBox* rgLayout;
    QLabel* lblBandaRetorno;
    QLabel* lblExcluir;
    TDBGrid* grdRetorno;
    TDBGrid* grdErros;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    QPushButton* b_InverterSelecao;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QPushButton* btnExcluir;
    QPushButton* btnDetalhes;
    QPushButton* B_Corrige;
    QPushButton* btnExportaExcel;

    Query& cdsRetorno() { return *linhas_; }
    QString ArquivoImportado;

    // What showing the form does: the list's current return read afresh.
    void FormShow();
    // Leaving the account edit (also after the account search): the account of the number
    // typed, or the one chosen in the search, becomes the return's and is written at once.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool FormCloseQuery() override;

private:
    QVariant cabecalho(const char* campo) const;
    qint64 retorno() const;
    bool processado() const;
    void recarrega();
    // The lines read again, on the line with that key.
    void mostraLinha(qint64 id);
    void estadoBotoes();
    void mostraColunas();
    // The account of the return: by its key when one is known (the header's, or the row
    // chosen in the search), else by its number among the bank's accounts.
    void validaConta(double numero, double chave);
    double buscaSequencialContaCorrente(double numero);
    void leConta(double chave);
    void gravaCabecalho();
    void gravaLinha();
    // Answers whether the file's lines were kept.
    bool importa(const QString& arquivo);
    // The one question before a run, after what the screen has to say first (the import
    // concluded); the lines ticked in "Excluir" are excluded with the clerk's yes.
    void processa(const QString& antes);
    // The import of an account registered at the boleto web service: the file goes to the
    // service, whose processed return the web-service consult brings back as lines.
    void enviaServicoBoletos();
    // F3 in the title column: a line whose title was not found gets one of the bank's
    // titles; a change of its title key goes to the audit trail.
    void pesquisaTituloLinha();
    // F3 in the account column: the line gets one of the bank's active accounts; a change
    // of its account key goes to the audit trail.
    void pesquisaContaLinha();
    void auditaLinha(const QString& alteracao);

    Session& session_;
    TCachedQuery& cabecalho_;
    std::function<int()> empresa_;
    std::unique_ptr<Query> linhas_;
    std::unique_ptr<Query> erros_;
    QButtonGroup* layouts_;
    bool processadoBanco_ = false;
    bool processou_ = false;   // a run was started from this screen
    bool contaFixa_ = false;   // the return came with its account: it stays
    bool novo_ = false;        // the return was created in this visit
    bool gravando_ = false;    // a line being written back (re-entry guard)
};

} // namespace praxo
