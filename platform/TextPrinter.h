// The text printer of the dot-matrix printouts (boletos, trade bills, cheques): a job is a
// list of pages, each a list of texts placed at a 1-based line and column, some in a font
// set (bold, 12, 17 or 20 characters per inch). A job confirmed in the print dialog goes to
// the target in force: by default the TEXT_PRINTER setting (a folder, one file per job, or a
// character device), as Windows-1252 text with the printer's control codes; the host may put
// a PDF renderer in its place for looking at.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace praxo {

// Pitch of the printer's default font.
enum class TamanhoFonte { S10cpp, S12cpp, S17cpp, S20cpp };
enum class LinhasPorPolegada { Seis, Oito };

// A text's font set (combined with |); none is the default font.
enum FonteTexto : unsigned { negrito = 1, comp12 = 2, comp17 = 4, comp20 = 8 };
using FontesTexto = unsigned;

struct CelulaTexto {
    int linha = 0;
    int coluna = 0;
    QString texto;
    FontesTexto fontes = 0;
};

struct PaginaTexto {
    std::vector<CelulaTexto> celulas;
};

struct TrabalhoTexto {
    QString titulo;
    TamanhoFonte fontePadrao = TamanhoFonte::S10cpp;
    int colunas = 80;
    int linhas = 66;
    LinhasPorPolegada lpp = LinhasPorPolegada::Seis;
    std::vector<PaginaTexto> paginas;
};

// Characters per inch of a pitch and of a font set printed over a default pitch.
double CaracteresPorPolegada(TamanhoFonte fonte);
double CaracteresPorPolegada(FontesTexto fontes, TamanhoFonte padrao);

// The job as the printer receives it: reset, page length, line spacing and default pitch,
// then each page's lines (blanks up to each text's column, its font codes around it), CR LF
// line ends and a form feed after every page.
QByteArray ConteudoImpressora(const TrabalhoTexto& trabalho);

// Where confirmed jobs go.
class TextPrinterTarget {
public:
    virtual ~TextPrinterTarget() = default;
    // A printer-object job. Raises praxo::Error when the target refuses it.
    virtual void Entregar(const TrabalhoTexto& trabalho) = 0;
    // A file made for the printer elsewhere (control codes included), sent unchanged.
    virtual void EntregarBruto(const QByteArray& conteudo, const QString& nome) = 0;
    // From Reter on, a target that writes a file keeps it aside, complete, until Colocar
    // moves it into place: a run books what it printed first and only then shows the file.
    // Descartar drops what was given since Reter. A printer has nothing to keep.
    virtual void Reter() {}
    virtual void Colocar() {}
    virtual void Descartar() {}
    // The aside file that holds what was given since Reter; empty when none: a run records it
    // with what it books, so that a stopped run's aside file is told by the database.
    virtual QString Retido() const { return {}; }
};

// The file a target writes, kept aside between Reter and Colocar.
class AsideFile;
class HeldFile {
public:
    HeldFile();
    ~HeldFile();
    bool Retido() const { return retido_; }
    void Reter() { retido_ = true; }
    // Moves the file into place now, or keeps it for Colocar while held.
    void Guarda(std::unique_ptr<AsideFile> arquivo);
    // A file that cannot be moved is kept aside and named in the error.
    void Colocar();
    void Descartar();
    // The aside file kept for Colocar; empty when none.
    QString Provisorio() const;

private:
    bool retido_ = false;
    std::unique_ptr<AsideFile> arquivo_;
};

// The TEXT_PRINTER setting: a folder receives each job as a new file, written aside and
// moved into place; a character device (or a named pipe) receives the bytes. No shell.
class SettingTextPrinterTarget : public TextPrinterTarget {
public:
    void Entregar(const TrabalhoTexto& trabalho) override;
    void EntregarBruto(const QByteArray& conteudo, const QString& nome) override;
};

// The jobs and files it was given (tests).
class RecordingTextPrinterTarget : public TextPrinterTarget {
public:
    void Entregar(const TrabalhoTexto& trabalho) override;
    void EntregarBruto(const QByteArray& conteudo, const QString& nome) override;
    struct Bruto { QString nome; QByteArray conteudo; };
    std::vector<TrabalhoTexto> trabalhos;
    std::vector<Bruto> brutos;
    // Raised by the next delivery when set (a printer that refuses).
    QString recusa;
};

// A text file that receives every job in turn: each page's lines (blanks up to each
// text's column, no control codes), CR LF line ends and a form feed after every page, in
// Windows-1252; raw files are appended as they are. The whole file is rewritten aside and
// moved into place on each delivery, so a failed job never leaves a partial file.
class TextFileTextPrinterTarget : public TextPrinterTarget {
public:
    // Raises when the path is taken by anything but a regular file, before any job.
    explicit TextFileTextPrinterTarget(QString caminho);
    void Entregar(const TrabalhoTexto& trabalho) override;
    void EntregarBruto(const QByteArray& conteudo, const QString& nome) override;
    const QString& Caminho() const { return caminho_; }
    void Reter() override;
    void Colocar() override { arquivo_.Colocar(); }
    void Descartar() override;
    QString Retido() const override { return arquivo_.Provisorio(); }

private:
    void escreve(const QByteArray& mais);
    QString caminho_;
    QByteArray conteudo_;
    qsizetype antes_ = 0;  // bytes given before Reter
    HeldFile arquivo_;
};

// The job as a plain page grid: what TextFileTextPrinterTarget writes for it.
QByteArray GradeTexto(const TrabalhoTexto& trabalho);

// Accented letters to their base letters, one for one ("Março" -> "Marco").
QString TransliteraAcentos(const QString& texto);

// Passes every job on to another target and counts those it took: a command tells from it
// whether anything was printed at all (a cancelled dialog, an empty list print nothing).
class CountingTextPrinterTarget : public TextPrinterTarget {
public:
    explicit CountingTextPrinterTarget(std::shared_ptr<TextPrinterTarget> destino) : destino_(std::move(destino)) {}
    void Entregar(const TrabalhoTexto& trabalho) override;
    void EntregarBruto(const QByteArray& conteudo, const QString& nome) override;
    int Entregues() const { return entregues_; }
    void Reter() override;
    void Colocar() override { destino_->Colocar(); }
    void Descartar() override;
    QString Retido() const override { return destino_->Retido(); }

private:
    std::shared_ptr<TextPrinterTarget> destino_;
    int entregues_ = 0;
    int antes_ = 0;
};

// The target in force for the whole process (host and both libraries).
TextPrinterTarget& TextPrinterTargetInForce();
void SetTextPrinterTarget(std::shared_ptr<TextPrinterTarget> target);
std::shared_ptr<TextPrinterTarget> CurrentTextPrinterTarget();

// Writes bytes to the TEXT_PRINTER setting's target; raises naming the target and the
// system's reason. nome suggests the file name in a folder.
void EnviaImpressoraTexto(const QByteArray& conteudo, const QString& nome);

class TextPrinter {
public:
    // Page set-up, read when the job is opened.
    TamanhoFonte FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    int TamanhoQteColunas = 80;
    int TamanhoQteLinhas = 66;
    LinhasPorPolegada TamanhoQteLPP = LinhasPorPolegada::Seis;
    QString Titulo = QStringLiteral("Impressão");
    // Accented letters printed as their base letters (printers without the code page).
    bool AcentosTransliterados = false;

    // Starts a job with no page; the first text opens page 1.
    void Abrir();
    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, FontesTexto fontes);
    void Novapagina();
    // The print dialog (through the dialog service): true when the user confirms.
    bool Setup();
    // Ends the job: a confirmed job with pages goes to the target (its refusal raises), any
    // other is discarded. The confirmation is forgotten either way.
    void Fechar();
    // Ends the job without printing it (the work behind it failed).
    void Descartar();

    bool Aberto() const { return aberto_; }
    bool Confirmado() const { return confirmado_; }
    const TrabalhoTexto& Trabalho() const { return trabalho_; }

private:
    void requireOpen(const char* operacao) const;

    TrabalhoTexto trabalho_;
    bool aberto_ = false;
    bool confirmado_ = false;
};

} // namespace praxo
