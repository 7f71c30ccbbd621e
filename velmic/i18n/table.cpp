// The built-in interface table, kept as text so that a line reads as it will
// be looked up: the Italian text exactly, a tab, the English text.
#include "velmic/i18n/table.hpp"

namespace Velmic::i18n {

namespace {

constexpr std::string_view TABLE =
    "Documento senza nome\tUntitled document\n"
    "Nuovo documento.\tNew document.\n"
    "Salvare le modifiche?\tSave changes?\n"
    "Il documento ha modifiche non salvate.\tThe document has unsaved changes.\n"
    "Salva\tSave\n"
    "Non salvare\tDon't save\n"
    "Annulla\tCancel\n"
    "Interfaccia e formule in italiano.\tInterface and formulas in Italian.\n"
    "Interfaccia e formule in inglese.\tInterface and formulas in English.\n"
    "Recenti ⏷\tRecent ⏷\n"
    "Gli ultimi 10 file aperti o salvati\tThe last 10 files opened or saved\n"
    "Nessun file recente\tNo recent files\n"
    "Documento Velmic\tVelmic document\n"
    "Documenti e cartelle\tDocuments and workbooks\n"
    "Documento di Word\tWord document\n"
    "Cartella di Excel\tExcel workbook\n"
    "Pagina web (si apre con Word)\tWeb page (opens in Word)\n"
    "PDF (solo i fogli)\tPDF (sheets only)\n"
    "Documento aperto nel browser per la stampa.\tDocument opened in the browser for printing.\n"
    "Apri\tOpen\n"
    "Chiudi\tClose\n"
    "Versione\tVersion\n"
    "Componenti open source e licenze\tOpen-source components and licences\n"
    "Programma per documenti composti: pagine di testo, fogli di calcolo, immagini e documenti di Word in un unico "
    "file.\tA program for compound documents: pages of text, spreadsheets, pictures and Word documents in one file.\n"
    "Nome file:\tFile name:\n"
    "Cartella:\tFolder:\n"
    "Tipo:\tType:\n"
    "Cartella superiore\tParent folder\n"
    "Impossibile leggere la cartella.\tCannot read the folder.\n"
    "gli esempi non sono ancora disponibili in questa versione\tthe samples are not available yet in this version\n"
    "questo tipo di file non si può ancora aprire in questa versione\tthis kind of file cannot be opened yet in this "
    "version\n"
    "la stampa non è ancora disponibile in questa versione\tprinting is not available yet in this version\n"
    "questa esportazione non è ancora disponibile in questa versione\tthis export is not available yet in this "
    "version\n"
    "Azione\tAction\n"
    "Tasti\tKeys\n"
    "Pagine\tPages\n"
    "Nuovo documento vuoto (Ctrl+N)\tNew empty document (Ctrl+N)\n"
    "Apri un documento Velmic o un file di Excel (Ctrl+O)\tOpen a Velmic document or an Excel file (Ctrl+O)\n"
    "Salva (Ctrl+S)\tSave (Ctrl+S)\n"
    "Salva in un altro file\tSave to another file\n"
    "Apre il documento nel browser per stamparlo (Ctrl+P)\tOpens the document in the browser to print it (Ctrl+P)\n"
    "Nessuna modifica da annullare.\tNothing to undo.\n"
    "Nessuna modifica da ripetere.\tNothing to redo.\n"
    "Elementi\tItems\n";

}  // namespace

std::string_view table_text() { return TABLE; }

}  // namespace Velmic::i18n
