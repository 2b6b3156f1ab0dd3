// Which controls of the payable-title editor take input: one function of how the editor
// was opened, the title row, the settings and the user, applying the lock rules in the
// order the editor's show runs them (a later rule overrides an earlier one). Controls are
// named by their objectName; an origin item is "RG_Origem/" + its origin code.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace praxo {

enum class TitleMode { Browse, Edit, Insert };

struct LockInput {
    TitleMode mode = TitleMode::Browse;
    // The row.
    QString origem;
    QString situacaoAprovacao;
    bool dataIntegracao = false;          // DATA_INTEGRACAO filled
    double numeroRecnoDataflex = 0;
    bool tributacaoEntrada = false;       // SEQUENCIAL_TRIBUTACAO_ENTRADA not null
    bool temPagamentos = false;           // the payment history has rows
    // The stored title, for the "METODO_C" rules.
    bool recnoArmazenado = false;         // stored NUMERO_RECNO_DATAFLEX filled
    int diasAteVencimento = 0;            // today to the row's original due date
    QString situacaoArmazenada;
    // Settings and user.
    bool aprovacaoPagamento = false;      // APROVACAO_PAGAMENTO = 1
    bool replicacaoDados = false;         // utiliza_replicacao_dados = 1
    bool academico = false;               // utiliza_academico = 1
    bool metodoC = false;                 // CALCULO_FATURAMENTO = "METODO_C"
    std::optional<int> alterarDistribuicao;  // ALTERAR_DISTRIBUICAO of the user's employee row
    int alteraTituloPagar = 0;            // company parameter ALTERA_TITULO_PAGAR
    // How the editor was opened.
    bool ativaOuDesativa = true;
    bool listaVisivel = false;            // the list form is shown on screen
    bool habilitaDataEmissao = false;     // the list's habilitarDataEmissao for the row
};

struct ControlLock {
    std::optional<bool> enabled;
    std::optional<bool> readOnly;
    std::optional<bool> visible;
    std::optional<bool> white;
};

struct LockResult {
    QMap<QString, ControlLock> controls;
    std::optional<bool> alteraDistribuicao;
    bool Enabled(const QString& name) const;  // unset counts as enabled
    bool ReadOnly(const QString& name) const;
    bool Visible(const QString& name) const;
};

LockResult CalculaBloqueios(const LockInput& in);

// Every control the rules address, and the origin codes of the group in item order.
const QStringList& ControlesBloqueaveis();
QStringList CodigosOrigem(bool academico);

} // namespace praxo
