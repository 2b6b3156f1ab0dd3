// The return form's panel for accounts that collect through the boleto web service
// (remittance kind "PM" or "PA"): the lines fetched from the service for the return
// (CDS_RetornoPlugBoleto), the consult that fetches them, the selection and delete of
// lines, the return-log row of a consult and the enabling of the form's buttons. The
// screen binds its widgets to the control states kept here.
#pragma once

#include "database/Query.h"

#include <QString>

#include <memory>

namespace praxo {

class Session;
class TF_ArquivoRetornoDetalhe;

struct EstadoControle {
    bool Enabled = true;
    bool Visible = true;
    QString Caption;
};

class PainelRetornoPlugBoleto {
public:
    // form: the return form (its header row is the list form's current return, its session
    // the library's).
    explicit PainelRetornoPlugBoleto(TF_ArquivoRetornoDetalhe& form);
    ~PainelRetornoPlugBoleto();

    // The panel's lines: every ARQUIVO_RETORNO row of the return with the account, client and
    // the selection column SELECIONA_EXCLUI (kept in memory only).
    Query CDS_RetornoPlugBoleto;
    // The statements through which the client writes fetched lines.
    Query qryInserirConciliado;
    Query qryInserirNaoConciliado;

    EstadoControle B_ConsultaRetornoPlugBoleto, B_ProcessarRetorno, B_ImportarArquivo, B_ExcluiTituloPlugBoleto;
    EstadoControle LBL_SituacaoProcessamento{true, false, {}};
    EstadoControle LBL_SituacaoPB;
    // Which panel is in front, and the lines grid's selection buttons.
    bool PainelPlugBoletoNaFrente = false;
    bool BotoesSelecaoVisiveis = true;
    // Wait after a consult before the status label is hidden (milliseconds).
    int EsperaConsultaMs = 4000;

    // ---- Actions ---------------------------------------------------------------------
    void B_ConsultaRetornoPlugBoletoClick();
    void B_MarcarTodosPlugBoletoClick();
    void B_DesmarcarTodosPlugBoletoClick();
    void B_InverterSelecaoPlugBoletoClick();
    void B_ExcluiTituloPlugBoletoClick();

    // ---- Lookups and state -----------------------------------------------------------
    QString BuscaTipoRemessaConta();
    void AlternaPainelTipoRemessa(double conta, QString& tipo);
    void ExibeBotoesSelecao(bool visivel) { BotoesSelecaoVisiveis = visivel; }
    void AtualizaBotoesPlugBoleto(bool consulta);
    void GravaLogConsultaPlugBoleto();
    void MarcaRetornoProcessadoPlugBoleto(qlonglong retorno);
    void ExcluiLinhasPlugBoleto();
    // Reads the return's lines afresh (binds SEQUENCIAL_RETORNO from the return row).
    void AbreLinhas();

private:
    void marcaSelecao(int novo, int substituir);
    qlonglong retorno() const;

    TF_ArquivoRetornoDetalhe& form_;
    Session& session_;
};

} // namespace praxo
