// One active line of a processing run: the settlement decided from the line and the
// company's rules, the bordero's and the web service's part worked out, and the line booked
// through pkg_retorno.processa_linha, which answers what became of its title.
#pragma once

#include "ContextoProcessamento.h"
#include "LogProcessamento.h"
#include "ProcessamentoRetorno.h"

#include "database/Params.h"
#include "database/PgResult.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace praxo {

class Dataset;
class Session;

enum class FimLinha {
    Feita,                // booked, or refused by the settlement with its reason
    ComplementoInvalido,  // the instruction's complement does not fit its kind: the run stops
};

// A line decided and bound, waiting for the settlement.
struct LinhaPreparada {
    Params Parametros;
    Liquidacao Decisao;
};

// What pkg_retorno.processa_linha answered: o_recebimento, o_erro, o_baixa, o_motivo.
using RespostaLiquidacao = std::array<QVariant, 4>;

// The lines that need nothing but their own values, booked in one statement in file order
// (each line still settles on its own inside it: a failing line leaves nothing of its work).
struct LinhaDoLote {
    std::size_t Indice = 0;   // the line's place in the run's report
    LinhaPreparada Preparada;
    // The settlement's answer when it is known before the batch is sent (a line naming no
    // title, refused as the first of its kind was): the line goes with the batch for its place
    // in the run, not to the server.
    std::optional<RespostaLiquidacao> Resposta;
};
// Books a batch and waits for its answers, in order.
std::vector<RespostaLiquidacao> LiquidaLote(Session& session, const std::vector<LinhaDoLote>& lote);

// A batch sent ahead: the server books it while the run gathers the next one. Any other
// statement on the connection first takes its answers, which wait here until asked for; the
// next statement on the connection is always sent after the batch was booked.
class LoteEnviado {
public:
    explicit LoteEnviado(Session& session) : session_(session) {}
    // Answers never asked for are still taken, so that the connection stays usable.
    ~LoteEnviado();
    LoteEnviado(const LoteEnviado&) = delete;
    LoteEnviado& operator=(const LoteEnviado&) = delete;

    bool Pendente() const { return pendente_; }
    // The arrays a batch is sent with, one per parameter: built while the batch before is
    // still being booked, the lines left where they are.
    static Params Parametros(const std::vector<LinhaDoLote>& lote);
    // Sends a batch (none may be pending), taking its lines once it is sent.
    void Envia(std::vector<LinhaDoLote>& lote);
    // The same, with the arrays Parametros built for these lines.
    void Envia(std::vector<LinhaDoLote>& lote, Params parametros);
    // The lines of the batch sent and their answers, in order; raises as the statement did.
    std::vector<RespostaLiquidacao> Recebe(std::vector<LinhaDoLote>& linhas);

private:
    void toma() noexcept;

    Session& session_;
    std::vector<LinhaDoLote> linhas_;
    std::optional<PgResult> resposta_;
    std::exception_ptr falha_;
    bool pendente_ = false;
    bool enviado_ = false;   // some line of the pending batch went to the server
};

class LiquidacaoLinha {
public:
    LiquidacaoLinha(Session& session, const ContextoProcessamento& contexto, qint64 retorno);

    // The log item of a line as the file gave it (also for an excluded line).
    ItemLog ItemDaLinha(const Dataset& linha) const;

    // A line of a bank file whose title is in no bordero: it reads nothing before it is
    // booked, so it may be booked with others.
    bool Independente(const Dataset& linha) const;
    // A prepared line whose returned instruction the database refuses (the line names no
    // title, or the instruction does not exist): it fails where it is booked, on its own.
    static bool RecusaInstrucao(const Dataset& linha, const LinhaPreparada& preparada);
    // A line of a bank file that names no title (key 0, no title found) and that the
    // settlement refuses whatever it holds: its returned instruction cannot be stored, or it
    // books a receipt of a title that is not there. Answers the kind of the refusal, the same
    // answer for every line of that kind (their amounts not negative), or nothing.
    static std::optional<QString> RecusaSemTitulo(const Dataset& linha, const LinhaProcessada& feita,
                                                  const LinhaPreparada& preparada);

    // Decides and binds the current line of `linha` (the run's lines query), reading its
    // bordero or its title first where it needs them. Raises Error when the line fails.
    FimLinha Prepara(const Dataset& linha, const LinhaProcessada& feita, ItemLog& item, LinhaPreparada& preparada);

    // What the settlement did with the line, into the report and the log item. Raises Error
    // when it failed.
    static void Aplica(const LinhaPreparada& preparada, const RespostaLiquidacao& resposta, LinhaProcessada& feita,
                       ItemLog& item);

    // Books a prepared line on its own. Raises Error when it failed.
    void LiquidaPreparada(const LinhaPreparada& preparada, LinhaProcessada& feita, ItemLog& item);

    // Prepares and books the current line on its own (in a savepoint when it reads its
    // bordero or title first). Raises Error when the line fails; nothing of its own work is
    // then left.
    FimLinha Liquida(const Dataset& linha, LinhaProcessada& feita, ItemLog& item);

    // Books a prepared line on its own and answers what the settlement answered.
    RespostaLiquidacao Responde(const LinhaPreparada& preparada);

private:

    Session& session_;
    const ContextoProcessamento& contexto_;
    qint64 retorno_;
};

} // namespace praxo
