#include "common/help/help_texts.h"

namespace HelpTexts {

namespace {
// Paragraph 1 of the overview: the whole system.
QString overviewFirst()
{
    return QStringLiteral(
        "Kalvenor è il software che permette a qualsiasi azienda, associazione, ente o istituto di "
        "programmare i turni di lavoro del proprio personale sulla base di orari di servizio definiti "
        "in piena autonomia. Il programma è composto da tre applicazioni che dialogano tra loro: la "
        "prima conserva i dati anagrafici e i recapiti dei lavoratori, la seconda consente di creare "
        "uno o più schemi di orari di servizio per i diversi periodi dell'anno solare, la terza "
        "permette di programmare i turni giornalieri o settimanali in una tabella dettagliata, "
        "stampata su un unico foglio A4.");
}

// Paragraphs 10 to 16 of the overview: the timetable archive.
QStringList overviewTimetables()
{
    return {
        QStringLiteral("L'applicazione Impostazione Orari conserva gli schemi degli orari di servizio e delle attività "
                       "che scandiscono i turni di lavoro nei diversi periodi dell'anno; gli schemi possono essere "
                       "importati nelle tabelle dei turni giornaliere o settimanali."),
        QStringLiteral(
            "Ogni schema contiene il nome della tabella turni, il periodo di validità, la sede operativa, "
            "le disposizioni organizzative, l'orario di inizio e di fine di ciascun turno nelle fasce orarie "
            "della giornata, l'attività da svolgere in ogni turno e le annotazioni."),
        QStringLiteral("Per inserire un nuovo schema premere \"Nuovo\", compilare i campi e premere \"Salva\"; il nome "
                       "della tabella turni è obbligatorio. Per aggiornare uno schema è sufficiente richiamarlo, "
                       "apportare le modifiche e premere di nuovo \"Salva\". Gli schemi si richiamano con la funzione "
                       "di ricerca oppure con le frecce di scorrimento (scheda precedente, successiva, prima e "
                       "ultima)."),
        QStringLiteral("Il pulsante \"Duplica\" è utile per registrare una tabella molto simile a una già archiviata: "
                       "visualizzare lo schema, fare clic su \"Duplica\", apportare le modifiche e salvare la nuova "
                       "scheda."),
        QStringLiteral(
            "Il pulsante \"Trova\" permette di impostare uno o più filtri contemporaneamente, ad esempio per "
            "elencare tutti gli schemi di una sede o di un periodo dell'anno; il riepilogo dei risultati può "
            "essere stampato."),
        QStringLiteral("A ogni schema è possibile allegare uno o più file, ad esempio documenti da consegnare ai "
                       "lavoratori interessati."),
        QStringLiteral("L'intero archivio degli orari può essere esportato in Microsoft Excel, mentre la singola "
                       "tabella può essere stampata su un foglio A4."),
    };
}

// Paragraphs 32 to 35 of the overview: network, USB stick, password, closing.
QStringList overviewClosing()
{
    return {
        QStringLiteral("Kalvenor può essere utilizzato in una rete locale quando gli archivi devono essere condivisi "
                       "tra più postazioni di lavoro: è sufficiente che tutte le postazioni avviino il programma dalla "
                       "stessa cartella condivisa. Il programma non blocca le schede in uso, per cui è bene evitare di "
                       "modificare la stessa scheda da due postazioni nello stesso momento."),
        QStringLiteral("Kalvenor funziona anche da una chiavetta USB: basta copiare la cartella del programma sulla "
                       "chiavetta e fare doppio clic sull'icona dell'applicazione. Copiare la cartella su un "
                       "dispositivo esterno è anche il modo più rapido per fare una copia di sicurezza dei dati "
                       "archiviati."),
        QStringLiteral("L'accesso al programma è protetto da una password che l'utente può cambiare tutte le volte che "
                       "desidera. Per il primo accesso digitare la password \"bravomelograno\", senza virgolette."),
        QStringLiteral("In conclusione, Kalvenor è adatto a ogni realtà che abbia l'esigenza di programmare "
                       "rapidamente gli orari di servizio, di stamparli su fogli A4 da affiggere in bacheca o da "
                       "inviare ai turnisti, e il suo utilizzo si impara in pochissimo tempo."),
    };
}
}

QString paragraphSeparator() { return QStringLiteral("\r\n\r\n"); }

QString join(const QStringList& paragraphs) { return paragraphs.join(paragraphSeparator()); }

QString overviewTitle() { return QStringLiteral("Uno sguardo a Kalvenor."); }

QStringList overviewParagraphs()
{
    // Paragraphs 2 to 9 are the personnel register's text and paragraphs 17
    // to 31 the shift-calendar text, themselves, not copies.
    return QStringList{overviewFirst()} + personnelParagraphs() + overviewTimetables() + calendarParagraphs()
           + overviewClosing();
}

QString overview() { return join(overviewParagraphs()); }

QString calendarTitle() { return QStringLiteral("Applicazione Calendario Turni."); }

QStringList calendarParagraphs()
{
    return {
        QStringLiteral("L'applicazione Calendario Turni offre due ambienti di lavoro: un calendario giornaliero e un "
                       "calendario settimanale. Come primo passo occorre digitare l'anno solare di riferimento e "
                       "premere il pulsante \"Apri\" corrispondente al tipo di programmazione desiderato, giornaliera "
                       "o settimanale."),
        QStringLiteral(
            "La schermata giornaliera contiene il nome della tabella turni, il giorno a cui si riferisce, il "
            "periodo di validità degli orari di servizio, la sede operativa, le disposizioni organizzative, "
            "l'orario di inizio e di fine di ciascun turno nelle fasce orarie della giornata, i nominativi "
            "dei turnisti, le attività da svolgere in ogni turno e le annotazioni."),
        QStringLiteral(
            "Per creare una nuova tabella giornaliera premere \"Nuovo\", compilare i campi e premere "
            "\"Salva\". Gli orari di servizio e le attività possono essere importati dall'archivio degli "
            "orari con il pulsante a destra del campo \"Nome tabella turni\", effettuando una ricerca nella "
            "finestra che si apre. Allo stesso modo i nominativi dei lavoratori si importano dall'anagrafica "
            "con i pulsanti a destra dei campi dei turnisti; se un turno prevede più lavoratori, questi si "
            "importano uno alla volta, aprendo di nuovo la finestra di ricerca per ogni ulteriore lavoratore "
            "dello stesso campo."),
        QStringLiteral(
            "Per aggiornare una tabella è sufficiente richiamarla, apportare le modifiche e premere di nuovo "
            "\"Salva\". Le tabelle si richiamano con la funzione di ricerca oppure con le frecce di "
            "scorrimento (tabella precedente, successiva, prima e ultima)."),
        QStringLiteral("Il pulsante \"Duplica\" è utile per registrare una tabella molto simile a una già archiviata: "
                       "visualizzare la tabella, fare clic su \"Duplica\", apportare le modifiche e salvare la nuova "
                       "scheda."),
        QStringLiteral(
            "Il pulsante \"Trova\" permette di impostare uno o più filtri contemporaneamente, ad esempio per "
            "elencare tutte le tabelle in cui il primo turno è assegnato a un certo lavoratore, oppure gli "
            "orari di servizio di una sede; il riepilogo dei risultati può essere stampato."),
        QStringLiteral(
            "A ogni tabella giornaliera è possibile allegare uno o più file, ad esempio documenti relativi a "
            "quella giornata di lavoro."),
        QStringLiteral("L'intero archivio delle tabelle giornaliere può essere esportato in Microsoft Excel, mentre la "
                       "singola tabella può essere visualizzata in anteprima di stampa o stampata su un foglio A4."),
        QStringLiteral(
            "La schermata settimanale contiene il nome della tabella turni, il primo e l'ultimo giorno della "
            "settimana, la sede operativa, le disposizioni organizzative, l'orario di inizio e di fine di "
            "ciascun turno nelle fasce orarie dei giorni dal lunedì alla domenica, i nominativi dei turnisti "
            "e le annotazioni."),
        QStringLiteral("Per creare una nuova tabella settimanale premere \"Nuovo\", compilare i campi e premere "
                       "\"Salva\". Gli orari di servizio possono essere importati dall'archivio degli orari con il "
                       "pulsante a destra del campo \"Nome tabella turni\", effettuando una ricerca nella finestra che "
                       "si apre."),
        QStringLiteral("Come per le tabelle giornaliere, per aggiornare una tabella settimanale è sufficiente "
                       "richiamarla, apportare le modifiche e premere di nuovo \"Salva\"; le tabelle si richiamano con "
                       "la funzione di ricerca oppure con le frecce di scorrimento."),
        QStringLiteral("Anche nel calendario settimanale il pulsante \"Duplica\" consente di registrare una tabella "
                       "molto simile a una già archiviata: visualizzarla, fare clic su \"Duplica\", apportare le "
                       "modifiche e salvare la nuova scheda."),
        QStringLiteral("Il pulsante \"Trova\" permette di elencare, ad esempio, tutte le tabelle con determinate "
                       "annotazioni o relative a una certa sede; il riepilogo dei risultati può essere stampato."),
        QStringLiteral(
            "A ogni tabella settimanale è possibile allegare uno o più file, ad esempio documenti relativi a "
            "quella settimana di lavoro."),
        QStringLiteral("La singola tabella settimanale può essere visualizzata in anteprima di stampa o stampata su un "
                       "foglio A4."),
    };
}

QString calendar() { return join(calendarParagraphs()); }

QString timetableTitle() { return QStringLiteral("Applicazione Impostazione Orari."); }

QStringList timetableParagraphs()
{
    return {
        QStringLiteral("L'applicazione Impostazione Orari permette di creare uno o più schemi degli orari di servizio "
                       "e delle attività che scandiscono i turni di lavoro nei diversi periodi dell'anno. Gli schemi "
                       "possono essere importati nelle tabelle dei turni giornaliere e settimanali, per compilarle più "
                       "velocemente."),
        QStringLiteral(
            "Ogni schema contiene il nome della tabella turni, il periodo di validità, la sede operativa, "
            "le disposizioni organizzative, l'orario di inizio e di fine di ciascun turno nelle fasce orarie "
            "della giornata, l'attività da svolgere in ogni turno ed eventuali annotazioni."),
        QStringLiteral("Per inserire un nuovo schema premere \"Nuovo\", compilare i campi e premere \"Salva\"; il nome "
                       "della tabella turni è obbligatorio. Per aggiornare uno schema è sufficiente richiamarlo, "
                       "apportare le modifiche e premere di nuovo \"Salva\". Gli schemi si richiamano con la funzione "
                       "di ricerca oppure con le frecce di scorrimento (scheda precedente, successiva, prima e "
                       "ultima)."),
        QStringLiteral("Il pulsante \"Duplica\" è utile per registrare un orario molto simile a uno già archiviato: "
                       "visualizzare lo schema, fare clic su \"Duplica\", apportare le modifiche e salvare la nuova "
                       "scheda."),
        QStringLiteral(
            "Il pulsante \"Trova\" permette di impostare uno o più filtri contemporaneamente, ad esempio per "
            "elencare tutti gli orari di una sede o di un periodo dell'anno; il riepilogo dei risultati può "
            "essere stampato."),
        QStringLiteral("A ogni scheda degli orari è possibile allegare uno o più file, ad esempio documenti da "
                       "consegnare ai lavoratori impegnati in quei turni."),
        QStringLiteral(
            "L'intero archivio degli orari può essere esportato in Microsoft Excel, mentre il singolo orario "
            "può essere stampato su un foglio A4."),
    };
}

QString timetable() { return join(timetableParagraphs()); }

QString personnelTitle() { return QStringLiteral("Applicazione Anagrafica Lavoratori."); }

QStringList personnelParagraphs()
{
    return {
        QStringLiteral(
            "L'applicazione Anagrafica Lavoratori raccoglie i dati dei dipendenti e dei collaboratori. Da "
            "qui è possibile inviare un messaggio di posta elettronica a ciascun lavoratore e controllare la "
            "correttezza del codice fiscale, della partita IVA, del numero della carta di credito e del "
            "codice IBAN. I lavoratori registrati in anagrafica possono essere importati nelle tabelle "
            "durante la programmazione dei turni giornalieri."),
        QStringLiteral("Nella scheda di ogni lavoratore trovano posto la mansione, la categoria, il livello, la "
                       "qualifica principale e gli altri titoli, i dati di residenza, i giorni e gli orari di "
                       "disponibilità, i numeri di telefono di casa, dell'ufficio e del cellulare, il numero di fax, "
                       "l'indirizzo e-mail, il recapito preferenziale, il codice fiscale, la partita IVA, il documento "
                       "di riconoscimento, la carta di credito con la relativa scadenza, l'IBAN del conto bancario, "
                       "l'equipaggiamento assegnato, le modalità di pagamento e il campo libero \"Note\"."),
        QStringLiteral("La scheda registra anche il contratto di lavoro: la data di assunzione e quella della prossima "
                       "scadenza, così da poter convocare per tempo il lavoratore alla firma del nuovo contratto, il "
                       "compenso totale, l'importo della rata e il frazionamento dei pagamenti, e i giorni di "
                       "preavviso, cioè con quanto anticipo si desidera essere avvisati della scadenza. L'icona con il "
                       "segnale di pericolo visualizza e "
                       "stampa il riepilogo dei contratti in scadenza o già scaduti."),
        QStringLiteral("Con il pulsante \"Allega file\" si possono collegare a ogni lavoratore fino a tre file di "
                       "qualsiasi tipo, ad esempio il contratto firmato o la copia scansionata del documento di "
                       "riconoscimento."),
        QStringLiteral("Per inserire una nuova scheda premere \"Nuovo\", compilare i campi e premere \"Salva\"; alcuni "
                       "campi sono obbligatori. Per aggiornare una scheda esistente è sufficiente richiamarla, "
                       "apportare le modifiche e premere di nuovo \"Salva\". Le schede si richiamano con la funzione "
                       "di ricerca oppure con le frecce di scorrimento (scheda precedente, successiva, prima e "
                       "ultima)."),
        QStringLiteral("Accanto ai campi del codice fiscale, del numero della carta di credito, dell'IBAN e della "
                       "partita IVA si trovano i pulsanti che ne verificano la correttezza; per una partita IVA "
                       "corretta viene indicato anche l'ufficio provinciale che l'ha rilasciata. Il pulsante accanto "
                       "al campo \"E-mail\" apre il programma di posta elettronica del computer con l'indirizzo del "
                       "lavoratore già inserito."),
        QStringLiteral("Il pulsante \"Trova\" avvia ricerche che funzionano anche con chiavi parziali (una o più "
                       "parole consecutive contenute nei campi) e con uno o più filtri contemporaneamente: ad esempio "
                       "si possono elencare tutti i lavoratori che hanno determinate annotazioni, oppure quelli "
                       "disponibili in certi giorni o a certi orari. Il riepilogo dei risultati può essere stampato."),
        QStringLiteral("L'intero archivio dell'anagrafica può essere esportato in Microsoft Excel, mentre la singola "
                       "scheda può essere stampata su carta."),
    };
}

QString personnel() { return join(personnelParagraphs()); }

QList<Topic> topics()
{
    return {
        {overviewTitle(),
         overviewParagraphs(),
         {{1, QStringLiteral("Anagrafica Lavoratori")},
          {9, QStringLiteral("Impostazione Orari")},
          {16, QStringLiteral("Calendario Turni")},
          {31, QStringLiteral("Rete locale, chiavetta USB e password")}}},
        {calendarTitle(),
         calendarParagraphs(),
         {{1, QStringLiteral("Calendario giornaliero")}, {8, QStringLiteral("Calendario settimanale")}}},
        {timetableTitle(), timetableParagraphs(), {}},
        {personnelTitle(), personnelParagraphs(), {}},
    };
}
}
