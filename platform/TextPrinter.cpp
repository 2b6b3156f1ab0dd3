/*
 * Collects texts placed by line and column into pages and hands the finished job to the target in
 * force. Abrir comes before any text and Fechar ends the job; Setup may be asked before or after
 * Abrir, and without its yes Fechar delivers nothing. The default target turns the job into ESC/P
 * bytes for the device or folder in TEXT_PRINTER, while the file target writes a plain text grid.
 * Output can also be held: Reter marks a point and Descartar goes back to it.
 */
#include "TextPrinter.h"

#include "AsideFile.h"

#include "Dialogs.h"
#include "Errors.h"
#include "OsReason.h"
#include "Settings.h"
#include "Windows1252.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace praxo {

namespace {

constexpr char ESC = 27;
constexpr char FF = 12;

// ESC/P pitch commands: 10 cpi (pica), 12 cpi (elite); condensed (SI, 0x0f; DC2, 0x12 ends
// it) turns them into 17 and 20.
QByteArray pitchCodes(double cpi) {
    // The limits lie between the nominal pitches, which avoids comparing doubles for equality.
    // Each sequence sets both the base pitch and the condensed state, so it works whatever pitch
    // was in force before.
    if (cpi >= 19.5)
        return QByteArray{"\x1bM\x0f", 3};
    if (cpi >= 16.5)
        return QByteArray{"\x1bP\x0f", 3};
    if (cpi >= 11.5)
        return QByteArray{"\x1bM\x12", 3};
    return QByteArray{"\x1bP\x12", 3};
}

void appendLine(QByteArray& out, const TrabalhoTexto& t, std::vector<const CelulaTexto*>& cells) {
    // Stable, so cells at the same column keep the order they were written in.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const CelulaTexto* a, const CelulaTexto* b) { return a->coluna < b->coluna; });
    const double base = CaracteresPorPolegada(t.fontePadrao);
    double posicao = 0;  // columns of the default pitch already used on the line
    for (const CelulaTexto* c : cells) {
        // A text that starts inside the previous one follows it: a printer head cannot go back.
        const int brancos = int(std::ceil(c->coluna - 1 - posicao - 1e-9));
        // With 12 columns used, a cell at column 20 needs 20 - 1 - 12 = 7 blanks. A part column
        // rounds up, and the 1e-9 stops a rounding error from adding a blank to an exact fit.
        if (brancos > 0) {
            out.append(QByteArray(brancos, ' '));
            posicao += brancos;
        }
        const double cpi = CaracteresPorPolegada(c->fontes, t.fontePadrao);
        const bool mudaPasso = cpi != base;
        if (c->fontes & negrito)
            out.append(QByteArray{"\x1b" "E", 2});
        // Sent after the blanks, which are counted in the default pitch and must be printed in it.
        if (mudaPasso)
            out.append(pitchCodes(cpi));
        appendWindows1252(out, c->texto);
        if (mudaPasso)
            out.append(pitchCodes(base));
        if (c->fontes & negrito)
            out.append(QByteArray{"\x1b" "F", 2});
        // Converts characters to default columns: 10 characters at 20 cpi on a 10 cpi line take 10
        // * 10 / 20 = 5.
        posicao += c->texto.size() * base / cpi;
    }
}

// Guards the slot below, both when it is replaced and when it is read.
std::mutex& targetMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<TextPrinterTarget>& targetSlot() {
    static std::shared_ptr<TextPrinterTarget> target = std::make_shared<SettingTextPrinterTarget>();
    return target;
}

// Makes a title fit for a file name: "Nota 12/3" becomes "Nota_12_3", so no slash can lead to
// another folder. The result is cut at 40 characters.
QString safeName(const QString& nome) {
    QString out;
    for (QChar c : nome)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_')
                   ? c
                   : QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("impressao") : out.left(40);
}

void writeToDevice(const QString& alvo, const QByteArray& conteudo) {
    // Non-blocking open: a pipe nobody reads refuses at once instead of hanging the caller.
    const int fd = ::open(QFile::encodeName(alvo).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw Error(QStringLiteral("A impressora de texto %1 recusou a impressão: %2.")
                        .arg(alvo, OsReason(errno)));
    // Back to blocking once open, so that a slow printer makes write wait instead of failing with
    // EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    qsizetype feito = 0;
    while (feito < conteudo.size()) {
        // A device may take part of the bytes; the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, conteudo.constData() + feito, size_t(conteudo.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Kept because close may overwrite errno.
            const int erro = errno;
            ::close(fd);
            throw Error(QStringLiteral("A impressora de texto %1 recusou a impressão: %2.")
                            .arg(alvo, OsReason(erro)));
        }
        feito += n;
    }
    // Some devices report a failed write only on closing.
    if (::close(fd) != 0)
        throw Error(QStringLiteral("A impressora de texto %1 recusou a impressão: %2.")
                        .arg(alvo, OsReason(errno)));
}

// Time to the millisecond, process id and a counter together keep two jobs with the same title
// from sharing a file name.
void writeToFolder(const QString& pasta, const QByteArray& conteudo, const QString& nome) {
    static std::atomic<unsigned> contador{0};
    const QString arquivo = QDir(pasta).filePath(
        QStringLiteral("%1-%2-%3-%4.prn")
            .arg(safeName(nome), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz")))
            .arg(::getpid())
            .arg(++contador));
    try {
        // A failure is raised again with the folder named, to read like one from a device.
        WriteFileAside(arquivo, conteudo);
    } catch (const Error& e) {
        throw Error(QStringLiteral("A impressora de texto %1 recusou a impressão: %2").arg(pasta, e.message()));
    }
}

} // namespace

double CaracteresPorPolegada(TamanhoFonte fonte) {
    switch (fonte) {
    case TamanhoFonte::S12cpp: return 12;
    case TamanhoFonte::S17cpp: return 17;
    case TamanhoFonte::S20cpp: return 20;
    case TamanhoFonte::S10cpp: break;
    }
    return 10;
}

// The tightest pitch wins when several flags are set: comp20 with comp12 gives 20. With none of
// the three, the job's default holds.
double CaracteresPorPolegada(FontesTexto fontes, TamanhoFonte padrao) {
    if (fontes & comp20)
        return 20;
    if (fontes & comp17)
        return 17;
    if (fontes & comp12)
        return 12;
    return CaracteresPorPolegada(padrao);
}

namespace {
// Each line of a page from the first to the last one written, with the cells written on it
// (an empty line has none), in the order they were written.
template <typename Fn> void paraCadaLinha(const PaginaTexto& pagina, Fn&& fn) {
    // Stays 0 for a page without cells, for which fn is then never called.
    int ultima = 0;
    for (const CelulaTexto& c : pagina.celulas)
        ultima = std::max(ultima, c.linha);
    for (int linha = 1; linha <= ultima; ++linha) {
        // A fresh list for each line, so fn may sort it; the pointers lead into the page, which
        // must not change meanwhile.
        std::vector<const CelulaTexto*> cells;
        for (const CelulaTexto& c : pagina.celulas)
            if (c.linha == linha)
                cells.push_back(&c);
        fn(cells);
    }
}
} // namespace

QByteArray ConteudoImpressora(const TrabalhoTexto& t) {
    QByteArray out;
    // Resets the printer, so that settings left by an earlier job do not carry over.
    out.append(QByteArray{"\x1b@", 2});
    out.append(ESC).append('C').append(char(std::clamp(t.linhas, 1, 127)));
    out.append(ESC).append(t.lpp == LinhasPorPolegada::Oito ? '0' : '2');
    out.append(pitchCodes(CaracteresPorPolegada(t.fontePadrao)));
    for (const PaginaTexto& pagina : t.paginas) {
        paraCadaLinha(pagina, [&](std::vector<const CelulaTexto*>& cells) {
            appendLine(out, t, cells);
            out.append("\r\n", 2);
        });
        // Ends every page, the last one and blank ones too, so a page without text still feeds a
        // sheet.
        out.append(FF);
    }
    return out;
}

// Picks the way out by what TEXT_PRINTER names: a folder gets a new file per job, a device gets
// the bytes directly.
void EnviaImpressoraTexto(const QByteArray& conteudo, const QString& nome) {
    const QString alvo = Setting(QStringLiteral("TEXT_PRINTER")).trimmed();
    if (alvo.isEmpty())
        throw Error(QStringLiteral("A impressora de texto não está configurada: informe em TEXT_PRINTER uma pasta ou "
                                   "um dispositivo."));
    const QFileInfo info(alvo);
    if (info.isDir())
        return writeToFolder(alvo, conteudo, nome);
    struct stat st {};
    // An ordinary file is refused, so a mistyped path is not written over; a path that does not
    // exist ends in the same error.
    if (::stat(QFile::encodeName(alvo).constData(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
        return writeToDevice(alvo, conteudo);
    throw Error(QStringLiteral("A impressora de texto %1 (TEXT_PRINTER) não é uma pasta nem um dispositivo.").arg(alvo));
}

void SettingTextPrinterTarget::Entregar(const TrabalhoTexto& trabalho) {
    EnviaImpressoraTexto(ConteudoImpressora(trabalho), trabalho.titulo);
}

void SettingTextPrinterTarget::EntregarBruto(const QByteArray& conteudo, const QString& nome) {
    EnviaImpressoraTexto(conteudo, nome);
}

void RecordingTextPrinterTarget::Entregar(const TrabalhoTexto& trabalho) {
    // A text in recusa makes the target refuse with that message, and nothing is recorded.
    if (!recusa.isEmpty())
        throw Error(recusa);
    trabalhos.push_back(trabalho);
}

void RecordingTextPrinterTarget::EntregarBruto(const QByteArray& conteudo, const QString& nome) {
    if (!recusa.isEmpty())
        throw Error(recusa);
    brutos.push_back({nome, conteudo});
}

void CountingTextPrinterTarget::Entregar(const TrabalhoTexto& trabalho) {
    // Delivered first: if the target throws, the job is not counted.
    destino_->Entregar(trabalho);
    ++entregues_;
}

void CountingTextPrinterTarget::EntregarBruto(const QByteArray& conteudo, const QString& nome) {
    destino_->EntregarBruto(conteudo, nome);
    ++entregues_;
}

void CountingTextPrinterTarget::Reter() {
    antes_ = entregues_;
    destino_->Reter();
}

void CountingTextPrinterTarget::Descartar() {
    // With 5 counted at Reter and 2 more since, the count returns from 7 to 5.
    entregues_ = antes_;
    destino_->Descartar();
}

// The reference is good while this target stays in the slot; code that must outlast a replacement
// should hold the shared pointer instead.
TextPrinterTarget& TextPrinterTargetInForce() { return *CurrentTextPrinterTarget(); }

void SetTextPrinterTarget(std::shared_ptr<TextPrinterTarget> target) {
    std::lock_guard lock(targetMutex());
    targetSlot() = target ? std::move(target) : std::make_shared<SettingTextPrinterTarget>();
}

std::shared_ptr<TextPrinterTarget> CurrentTextPrinterTarget() {
    // The pointer is copied under the lock, so the caller's target survives a replacement by
    // another thread.
    std::lock_guard lock(targetMutex());
    return targetSlot();
}

void TextPrinter::requireOpen(const char* operacao) const {
    if (!aberto_)
        throw Error(QStringLiteral("A impressão não foi aberta (%1).").arg(QLatin1String(operacao)));
}

// Copies title and sizes into a new job: later changes to those fields do not reach it, and pages
// of an earlier job are dropped. A confirmation already given is kept.
void TextPrinter::Abrir() {
    trabalho_ = TrabalhoTexto{Titulo, FonteTamanhoPadrao, TamanhoQteColunas, TamanhoQteLinhas, TamanhoQteLPP, {}};
    if (trabalho_.linhas < 1 || trabalho_.colunas < 1)
        throw Error(QStringLiteral("A página da impressão precisa de linhas e colunas (%1 x %2).")
                        .arg(trabalho_.linhas)
                        .arg(trabalho_.colunas));
    aberto_ = true;
}

// One character is one column here, and fonts are ignored. Lines and form feeds fall as in the
// printer's version.
QByteArray GradeTexto(const TrabalhoTexto& t) {
    QByteArray out;
    for (const PaginaTexto& pagina : t.paginas) {
        paraCadaLinha(pagina, [&](std::vector<const CelulaTexto*>& cells) {
            std::stable_sort(cells.begin(), cells.end(),
                             [](const CelulaTexto* a, const CelulaTexto* b) { return a->coluna < b->coluna; });
            QString texto;
            for (const CelulaTexto* c : cells) {
                // After 10 characters, a cell at column 15 gets 15 - 1 - 10 = 4 spaces; one at
                // column 5 follows at once, as column 11.
                if (texto.size() < c->coluna - 1)
                    texto += QString(c->coluna - 1 - texto.size(), QLatin1Char(' '));
                texto += c->texto;
            }
            appendWindows1252(out, texto);
            out.append("\r\n", 2);
        });
        out.append(FF);
    }
    return out;
}

// Replaces one character by one, so the text keeps its length and the columns after it do not
// move.
QString TransliteraAcentos(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        // Splits "ç" into "c" and a combining cedilla, of which the first is kept. A character
        // with no ASCII base, such as "€", stays as it is.
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        out += d.isEmpty() || d.at(0).unicode() >= 128 ? c : d.at(0);
    }
    return out;
}

TextFileTextPrinterTarget::TextFileTextPrinterTarget(QString caminho) : caminho_(std::move(caminho)) {
    CheckOutputTarget(caminho_);
}

void TextFileTextPrinterTarget::Entregar(const TrabalhoTexto& trabalho) { escreve(GradeTexto(trabalho)); }

void TextFileTextPrinterTarget::EntregarBruto(const QByteArray& conteudo, const QString& /*nome*/) {
    escreve(conteudo);
}

// Rewrites the whole file with the new bytes added. The copy in memory is updated last, so after a
// failure it still matches the last version accepted.
void TextFileTextPrinterTarget::escreve(const QByteArray& mais) {
    const QByteArray novo = conteudo_ + mais;
    auto arquivo = std::make_unique<AsideFile>(caminho_);
    arquivo->Write(novo);
    arquivo_.Guarda(std::move(arquivo));
    conteudo_ = novo;
}

void TextFileTextPrinterTarget::Reter() {
    antes_ = conteudo_.size();
    arquivo_.Reter();
}

void TextFileTextPrinterTarget::Descartar() {
    // Cuts back to the length noted by Reter: 800 bytes then and 300 since leaves 800.
    conteudo_.truncate(antes_);
    arquivo_.Descartar();
}

// Defined here, where AsideFile is a complete type, as unique_ptr needs in order to delete one.
HeldFile::HeldFile() = default;
HeldFile::~HeldFile() = default;

// While held, the newest file waits aside; otherwise it goes into place at once.
void HeldFile::Guarda(std::unique_ptr<AsideFile> arquivo) {
    if (retido_) {
        arquivo_ = std::move(arquivo);  // an earlier version kept aside goes
        return;
    }
    arquivo->MoveIntoPlace();
}

void HeldFile::Colocar() {
    // The hold ends even when nothing was written or the move below fails.
    retido_ = false;
    if (!arquivo_)
        return;
    // Taken out first, so the member is empty again if the move throws.
    std::unique_ptr<AsideFile> arquivo = std::move(arquivo_);
    try {
        arquivo->MoveIntoPlace();
    } catch (const Error& e) {
        // Keeps the aside file, since its path is given to the user in the message.
        arquivo->Keep();
        throw Error(e.message() + QStringLiteral(" A impressão completa ficou em %1.").arg(arquivo->AsidePath()));
    }
}

QString HeldFile::Provisorio() const { return arquivo_ ? arquivo_->AsidePath() : QString(); }

void HeldFile::Descartar() {
    retido_ = false;
    arquivo_.reset();
}

void TextPrinter::Imp(int linha, int coluna, const QString& texto) { ImpF(linha, coluna, texto, 0); }

void TextPrinter::ImpF(int linha, int coluna, const QString& texto, FontesTexto fontes) {
    requireOpen("Imp");
    // Lines are limited by the page, but a column has no upper limit.
    if (linha < 1 || linha > trabalho_.linhas || coluna < 1)
        throw Error(QStringLiteral("Posição fora da página: linha %1, coluna %2 (a página tem %3 linhas).")
                        .arg(linha)
                        .arg(coluna)
                        .arg(trabalho_.linhas));
    // The first text creates the first page, so a job with no text and no Novapagina has none and
    // is not delivered.
    if (trabalho_.paginas.empty())
        trabalho_.paginas.emplace_back();
    trabalho_.paginas.back().celulas.push_back(
        {linha, coluna, AcentosTransliterados ? TransliteraAcentos(texto) : texto, fontes});
}

void TextPrinter::Novapagina() {
    requireOpen("Novapagina");
    // Called before any text, this leaves two pages, the first one blank.
    if (trabalho_.paginas.empty())
        trabalho_.paginas.emplace_back();
    trabalho_.paginas.emplace_back();
}

bool TextPrinter::Setup() {
    // Asked before the job is drawn, the count is not known yet: a count is shown only once
    // there are pages, never a "0".
    const int paginas = int(trabalho_.paginas.size());
    // The pages of a closed job remain until the next Abrir, hence the test that one is open.
    const QString texto = aberto_ && paginas > 0
                              ? QStringLiteral("Imprimir \"%1\" (%2 página(s))?").arg(Titulo).arg(paginas)
                              : QStringLiteral("Imprimir \"%1\"?").arg(Titulo);
    confirmado_ = Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation), texto,
                                    mbYes | mbNo, mbYes) == mbYes;
    return confirmado_;
}

void TextPrinter::Descartar() {
    aberto_ = false;
    confirmado_ = false;
}

void TextPrinter::Fechar() {
    requireOpen("Fechar");
    // Worked out before the flags are cleared. They are cleared before delivery, so a target that
    // throws leaves the printer closed and the next job must be confirmed anew.
    const bool entrega = confirmado_ && !trabalho_.paginas.empty();
    aberto_ = false;
    confirmado_ = false;
    if (entrega)
        TextPrinterTargetInForce().Entregar(trabalho_);
}

} // namespace praxo
