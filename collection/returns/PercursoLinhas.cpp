#include "PercursoLinhas.h"

#include "ContextoProcessamento.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/DatasetWindow.h"
#include "platform/Errors.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace praxo {

namespace {

// Lines booked together in one statement.
constexpr std::size_t kLote = 1000;
// Log items stored together.
constexpr qsizetype kItensGravados = 5000;

} // namespace

PercursoLinhas::PercursoLinhas(Session& session, const ContextoProcessamento& contexto, qint64 retorno,
                               QVariant idLog, ResultadoProcessamento& resultado, ItensLogEmLote& itens)
    : session_(session),
      contexto_(contexto),
      resultado_(resultado),
      itens_(itens),
      liquidacao_(session, contexto, retorno),
      idLog_(std::move(idLog)),
      enviado_(session) {}

void PercursoLinhas::Percorre(Dataset& linhas) {
    // The whole run's length, not the chunk of it held.
    const int total = WholeRecordCount(linhas);
    int posicao = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        if (Progresso)
            Progresso(++posicao, total);
        const std::size_t indice = Acolhe(linhas);
        if (Exclui(linhas, indice))
            continue;
        if (Liquida(linhas, indice) == FimLinha::ComplementoInvalido)
            break;
    }
    Termina();
}

std::size_t PercursoLinhas::Acolhe(const Dataset& linhas) {
    const std::size_t indice = resultado_.Linhas.size();
    LinhaProcessada& feita = resultado_.Linhas.emplace_back();
    feita.IdArquivoRetorno = linhas.FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO")).AsLargeInt();
    feita.Linha = linhas.FieldByName(QStringLiteral("LINHA")).AsInteger();
    linhaAtual_ = feita.Linha;
    feita.Titulo = linhas.FieldByName(QStringLiteral("TITULO")).AsLargeInt();
    observacoes_.push_back(linhas.FieldByName(QStringLiteral("OBS_IMPORTACAO")).AsString().trimmed());
    itensPorLinha_.push_back(liquidacao_.ItemDaLinha(linhas));
    return indice;
}

bool PercursoLinhas::Exclui(const Dataset& linhas, std::size_t indice) {
    if (contexto_.Servico || linhas.FieldByName(QStringLiteral("EXCLUIDO")).AsInteger() == 0)
        return false;
    LinhaProcessada& feita = resultado_.Linhas[indice];
    ItemLog& item = *itensPorLinha_[indice - anotados_];
    ++resultado_.Excluidas;
    feita.Situacao = QStringLiteral("E");
    feita.Motivo = QStringLiteral("Linha Ignorada");
    item.motivo = feita.Motivo;
    item.liquidado = 0;
    if (feita.Titulo <= 0)
        itensPorLinha_[indice - anotados_].reset();
    return true;
}

FimLinha PercursoLinhas::Liquida(const Dataset& linhas, std::size_t indice) {
    try {
        return liquidacao_.Independente(linhas) ? juntaAoLote(linhas, indice) : liquidaSozinha(linhas, indice);
    } catch (const Error& e) {
        // A connection that is gone fails every line after it: the run stops here.
        if (!session_.Connected())
            throw;
        Falha(indice, e.message());
    }
    return FimLinha::Feita;
}

// A line that reads nothing before it is booked goes into the batch; a line of a title already
// in the batch waits for the next one.
FimLinha PercursoLinhas::juntaAoLote(const Dataset& linhas, std::size_t indice) {
    LinhaProcessada& feita = resultado_.Linhas[indice];
    ItemLog& item = *itensPorLinha_[indice - anotados_];
    // Lines that name no title share no title with the batch: each is looked at once prepared.
    const bool semTitulo = feita.Titulo == 0 && linhas.FieldByName(QStringLiteral("TITULO_EXISTE")).AsInteger() == 0;
    if (!semTitulo)
        separaTitulo(feita.Titulo);
    LinhaDoLote l;
    l.Indice = indice;
    if (liquidacao_.Prepara(linhas, feita, item, l.Preparada) == FimLinha::ComplementoInvalido)
        return para();
    if (semTitulo) {
        if (const std::optional<QString> tipo = LiquidacaoLinha::RecusaSemTitulo(linhas, feita, l.Preparada))
            return recusaSemTitulo(*tipo, std::move(l));
        separaTitulo(feita.Titulo);
    }
    if (LiquidacaoLinha::RecusaInstrucao(linhas, l.Preparada)) {
        // It fails where it is booked: on its own, after the lines before it.
        LiquidaLote();
        liquidacao_.LiquidaPreparada(l.Preparada, feita, item);
        Conta(feita);
        return FimLinha::Feita;
    }
    lote_.push_back(std::move(l));
    if (lote_.size() >= kLote)
        EnviaLote();
    return FimLinha::Feita;
}

// A title already in the batch sends the batch first.
void PercursoLinhas::separaTitulo(qint64 titulo) {
    if (!titulosDoLote_.insert(titulo).second) {
        EnviaLote();
        titulosDoLote_.insert(titulo);
    }
}

// A line naming no title is refused alike whatever else it holds, for each kind of refusal:
// the first line of a kind is booked on its own, after those before it, and the others of
// that kind take its answer in their batch without going to the server. A file of thousands
// of such lines costs the server a statement per kind, not a failed booking per line.
FimLinha PercursoLinhas::recusaSemTitulo(const QString& tipo, LinhaDoLote l) {
    const auto dada = recusasSemTitulo_.find(tipo);
    if (dada != recusasSemTitulo_.end()) {
        l.Resposta = dada->second;
        lote_.push_back(std::move(l));
        if (lote_.size() >= kLote)
            EnviaLote();
        return FimLinha::Feita;
    }
    LiquidaLote();
    LinhaProcessada& feita = resultado_.Linhas[l.Indice];
    const RespostaLiquidacao resposta = liquidacao_.Responde(l.Preparada);
    if (!resposta[1].isNull())
        recusasSemTitulo_.emplace(tipo, resposta);
    LiquidacaoLinha::Aplica(l.Preparada, resposta, feita, *itensPorLinha_[l.Indice - anotados_]);
    Conta(feita);
    return FimLinha::Feita;
}

// A line that reads its bordero or title first is booked on its own, after those before it.
FimLinha PercursoLinhas::liquidaSozinha(const Dataset& linhas, std::size_t indice) {
    LiquidaLote();
    if (liquidacao_.Liquida(linhas, resultado_.Linhas[indice], *itensPorLinha_[indice - anotados_]) ==
        FimLinha::ComplementoInvalido)
        return para();
    Conta(resultado_.Linhas[indice]);
    return FimLinha::Feita;
}

// A complement that does not fit its instruction stops the run at its line.
FimLinha PercursoLinhas::para() {
    ++falhou_;
    complementoParou_ = true;
    resultado_.Linhas.pop_back();
    return FimLinha::ComplementoInvalido;
}

void PercursoLinhas::Conta(const LinhaProcessada& feita) {
    switch (feita.Baixa) {
    // Booked before by a return: already settled as far as this run goes, and not taken.
    case BaixaLinha::Duplicada: ++resultado_.JaLiquidadas; break;
    case BaixaLinha::OutroArquivo: ++resultado_.Recusadas; break;
    case BaixaLinha::JaLiquidada: ++resultado_.JaLiquidadas; ++resultado_.Processadas; break;
    case BaixaLinha::Liquidada: ++resultado_.Liquidadas; ++resultado_.Processadas; break;
    case BaixaLinha::Nenhuma: ++resultado_.Processadas; break;
    }
}

void PercursoLinhas::Falha(std::size_t indice, const QString& motivo, std::optional<std::size_t> quando) {
    LinhaProcessada& feita = resultado_.Linhas[indice];
    ++falhou_;
    const QString mensagem =
        QStringLiteral("%1 Chave Tit(%2)%3").arg(observacoes_[indice - anotados_]).arg(feita.Titulo).arg(motivo);
    erros_.push_back({feita.IdArquivoRetorno, feita.Linha, mensagem});
    momentos_.push_back(quando ? *quando : agora_++);
    feita.Situacao = QStringLiteral("R");
    feita.Motivo = mensagem.trimmed();
    feita.Baixa = BaixaLinha::Nenhuma;
    itensPorLinha_[indice - anotados_].reset();
}

void PercursoLinhas::aplicaLote(const std::vector<LinhaDoLote>& feitas, const std::vector<RespostaLiquidacao>& respostas,
                                std::size_t quando) {
    for (std::size_t i = 0; i < feitas.size(); ++i) {
        const std::size_t indice = feitas[i].Indice;
        try {
            LiquidacaoLinha::Aplica(feitas[i].Preparada, respostas[i], resultado_.Linhas[indice],
                                    *itensPorLinha_[indice - anotados_]);
            Conta(resultado_.Linhas[indice]);
        } catch (const Error& e) {
            Falha(indice, e.message(), quando);
        }
    }
}

void PercursoLinhas::RecebeLote() {
    std::vector<LinhaDoLote> feitas;
    const std::vector<RespostaLiquidacao> respostas = enviado_.Recebe(feitas);
    aplicaLote(feitas, respostas, enviadoQuando_);
}

void PercursoLinhas::EnviaLote() {
    titulosDoLote_.clear();
    // The server is kept busy: the batch's arrays are built while the one before is booked,
    // and the batch goes out as soon as that one's answers are in, before they are applied.
    Params parametros = LoteEnviado::Parametros(lote_);
    std::vector<LinhaDoLote> feitas;
    const std::vector<RespostaLiquidacao> respostas = enviado_.Recebe(feitas);
    const std::size_t feitasQuando = enviadoQuando_;
    enviadoQuando_ = agora_++;
    // Every line before the batch is done with: its own, excluded, or of the batch received.
    const std::optional<std::size_t> primeira =
        lote_.empty() ? std::nullopt : std::optional<std::size_t>(lote_.front().Indice);
    // Nothing is on its way here: the log items gathered so far are stored.
    if (itens_.Quantos() >= kItensGravados)
        itens_.Grava(session_, idLog_);
    try {
        enviado_.Envia(lote_, std::move(parametros));
    } catch (...) {
        aplicaLote(feitas, respostas, feitasQuando);
        throw;
    }
    aplicaLote(feitas, respostas, feitasQuando);
    // Every line before the batch just sent, and before the line being taken, is finished.
    const std::size_t tomadas = resultado_.Linhas.size();
    const std::size_t atual = tomadas == 0 ? 0 : tomadas - 1;
    terminaAte(primeira ? std::min(*primeira, atual) : atual);
}

void PercursoLinhas::LiquidaLote() {
    EnviaLote();
    RecebeLote();
}

void PercursoLinhas::anotaAte(std::size_t fim) {
    for (; anotados_ < fim && !itensPorLinha_.empty(); ++anotados_) {
        if (itensPorLinha_.front())
            itens_.Acrescenta(*itensPorLinha_.front());
        itensPorLinha_.pop_front();
        observacoes_.pop_front();
    }
}

// The lines before `fim`: their log items written down, their report lines put aside.
void PercursoLinhas::terminaAte(std::size_t fim) {
    anotaAte(fim);
    resultado_.Linhas.Escreve(anotados_);
}

void PercursoLinhas::Termina() {
    // A run stopped by a complement is rolled back whole: what waits in the batch is not booked
    // (the batch sent before it was).
    if (complementoParou_)
        RecebeLote();
    else
        LiquidaLote();
    anotaAte(anotados_ + itensPorLinha_.size());
    ordenaErros();
}

// The errors keep the order in which the lines were booked: those of a batch sent ahead
// take their place where the batch was sent, before the lines gathered after it.
void PercursoLinhas::ordenaErros() {
    std::vector<std::size_t> ordem(momentos_.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return momentos_[a] < momentos_[b]; });
    std::vector<ErroLinha> ordenados;
    ordenados.reserve(ordem.size());
    for (std::size_t i : ordem)
        ordenados.push_back(std::move(erros_[i]));
    erros_ = std::move(ordenados);
    momentos_.clear();
}

} // namespace praxo
