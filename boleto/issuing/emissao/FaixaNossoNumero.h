// The nosso-número range of a bank (or of an account, when the bank numbers per account):
// warns when it is used up or close to its end, and tells the issuing whether it is used up.
#pragma once

#include <QString>
#include <QVariant>

namespace praxo {
class Session;
} // namespace praxo

namespace praxo::boleto {

inline constexpr const char* CaptionMensagemNossoNumero = "Limite da Faixa de Nosso Número atingido ...";
inline constexpr const char* ObservacaoMensagemNossoNumero =
    "Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
    "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
    "e desmarque a opção de \"Exibir aviso de término da faixa\".";

enum class ResultadoFaixa {
    Livre,      // room left, or no range end
    Esgotada,   // the next number is past the range end
    Falhou,     // the range could not be read; the error is in `erro`
};

struct VerificacaoFaixa {
    ResultadoFaixa resultado = ResultadoFaixa::Livre;
    QString mensagem;  // the warning shown, empty when none
    QString erro;
};

// Reads the range of the bank and account and shows the warning when it is due. A failure
// to read it is answered as Falhou, never raised.
VerificacaoFaixa VerificaFaixa(Session& session, const QVariant& codigoBanco, const QVariant& sequencialConta);

// True only when the range is used up (a failed check is not a used-up range).
bool verificaFaixaNossoNumero(Session& session, const QVariant& codigoBanco, const QVariant& sequencialConta);

// The warning box of the range, with its caption and the fixed observation under the text.
void exibeMensagemNossoNumero(const QString& mensagem);

} // namespace praxo::boleto
