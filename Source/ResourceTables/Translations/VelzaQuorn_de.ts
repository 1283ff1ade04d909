<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>
 Image
Image
Image Files
.tif;.tiff;.bmp;.pdf
Image.Document
Image Document</source>
        <translation>
 Image
Image
Bilddateien
.tif;.tiff;.bmp;.pdf
Image.Document
Bilddokument</translation>
    </message>
    <message>
        <source>
 Image
Image
Tiff Files
.tif;.tiff;
Image.Document
Symbol Locator Document</source>
        <translation>
 Image
Image
TIFF-Dateien
.tif;.tiff;
Image.Document
Symbolsuche-Dokument</translation>
    </message>
    <message>
        <source>
 MIDI
MIDI
MIDI Files (*.mid)
.mid
midfile
MIDI Music File</source>
        <translation>
 MIDI
MIDI
MIDI-Dateien (*.mid)
.mid
midfile
MIDI-Musikdatei</translation>
    </message>
    <message>
        <source>
 Mid
Mid Document
MIDI (*.mid;*.rmi)
.mid;.midi;.rmi
Mid.Document
Midi Document</source>
        <translation>
 Mid
Mid Document
MIDI (*.mid;*.rmi)
.mid;.midi;.rmi
Mid.Document
MIDI-Dokument</translation>
    </message>
    <message>
        <source>
 Mid
Mid Document
MIDI (*.mid;*.rmi)
.mid;.rmi
Mid.Document
Midi Document</source>
        <translation>
 Mid
Mid Document
MIDI (*.mid;*.rmi)
.mid;.rmi
Mid.Document
MIDI-Dokument</translation>
    </message>
    <message>
        <source>
ZAZ
ZAZ
ZAZ Files (*.zaz)
.zaz
zazfile
ZAZ Score Format</source>
        <translation>
ZAZ
ZAZ
ZAZ-Dateien (*.zaz)
.zaz
zazfile
ZAZ-Partiturformat</translation>
    </message>
    <message>
        <source> at position %X</source>
        <translation> an Position %X</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1!
Congratulations!</source>
        <translation>%1!
Herzlichen Glückwunsch!</translation>
    </message>
    <message>
        <source>%s ended abnormally.
Would you like to retrieve your latest job?</source>
        <translation>%s wurde nicht ordnungsgemäß beendet.
Möchten Sie Ihre letzte Arbeit wiederherstellen?</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <translation>&amp;Über </translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>&amp;Change language</source>
        <translation>&amp;Sprache ändern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Horizontally</source>
        <translation>&amp;Horizontal</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Smart</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Vertically</source>
        <translation>&amp;Vertikal</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>A critical error has occurred. Please close all open files and close VelzaQuorn, then run it again. If the error occurs again, restart your system.
Please send an e-mail with a detailed description of the error and the file that caused it to our technical service.</source>
        <translation>Ein schwerwiegender Fehler ist aufgetreten. Bitte schließen Sie alle geöffneten Dateien und beenden Sie VelzaQuorn; starten Sie es dann erneut. Tritt der Fehler wieder auf, starten Sie Ihr System neu.
Bitte senden Sie eine E-Mail mit einer genauen Beschreibung des Fehlers und der Datei, die ihn verursacht hat, an unseren technischen Dienst.</translation>
    </message>
    <message>
        <source>A hardware input/output error</source>
        <translation>Ein Ein-/Ausgabefehler der Hardware</translation>
    </message>
    <message>
        <source>A locking violation occured</source>
        <translation>Eine Sperrverletzung ist aufgetreten</translation>
    </message>
    <message>
        <source>A sharing violation occured</source>
        <translation>Eine Freigabeverletzung ist aufgetreten</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Symbole am unteren Fensterrand anordnen
Symbole anordnen</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Fenster nebeneinander anordnen
Nebeneinander</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Fenster überlappend anordnen
Überlappend</translation>
    </message>
    <message>
        <source>Backup copy created</source>
        <translation>Sicherungskopie erstellt</translation>
    </message>
    <message>
        <source>Bad file path</source>
        <translation>Ungültiger Dateipfad</translation>
    </message>
    <message>
        <source>Browse for Score</source>
        <translation>Partitur suchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Drucker und Druckoptionen ändern
Drucker einrichten</translation>
    </message>
    <message>
        <source>Change the printing options
Page Setup</source>
        <translation>Die Druckoptionen ändern
Seite einrichten</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Das aktive Dokument schließen
Schließen</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Die Auswahl in die Zwischenablage kopieren
Kopieren</translation>
    </message>
    <message>
        <source>Create a new VelzaQuorn document
New</source>
        <translation>Ein neues VelzaQuorn-Dokument erstellen
Neu</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Seitenansicht</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Info</translation>
    </message>
    <message>
        <source>Document %1 has been modified since last saving.
Reload ?</source>
        <translation>Das Dokument %1 wurde seit dem letzten Speichern geändert.
Neu laden?</translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation>Alles löschen
Alles löschen</translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation>Die Auswahl löschen
Löschen</translation>
    </message>
    <message>
        <source>Error during loading file: %1</source>
        <translation>Fehler beim Laden der Datei: %1</translation>
    </message>
    <message>
        <source>Error during saving %1 file.</source>
        <translation>Fehler beim Speichern der Datei %1.</translation>
    </message>
    <message>
        <source>Error while opening MIDI file</source>
        <translation>Fehler beim Öffnen der MIDI-Datei</translation>
    </message>
    <message>
        <source>Event delta-time too big, track droped</source>
        <translation>Delta-Zeit eines Ereignisses zu groß, Spur verworfen</translation>
    </message>
    <message>
        <source>File corrupted</source>
        <translation>Datei beschädigt</translation>
    </message>
    <message>
        <source>File was not found</source>
        <translation>Die Datei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Den angegebenen Text suchen
Suchen</translation>
    </message>
    <message>
        <source>Floating &amp;Mini-Console...</source>
        <translation>Schwebende &amp;Mini-Konsole...</translation>
    </message>
    <message>
        <source>Generic error occured</source>
        <translation>Ein allgemeiner Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Image Editor</source>
        <translation>Bildeditor</translation>
    </message>
    <message>
        <source>Image Recognition</source>
        <translation>Bilderkennung</translation>
    </message>
    <message>
        <source>Incorrect file format</source>
        <translation>Falsches Dateiformat</translation>
    </message>
    <message>
        <source>Incorrect file version</source>
        <translation>Falsche Dateiversion</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>Invalid file path</source>
        <translation>Ungültiger Dateipfad</translation>
    </message>
    <message>
        <source>Loading file
%s
please wait...</source>
        <translation>Datei wird geladen
%s
bitte warten...</translation>
    </message>
    <message>
        <source>MIDI File does not exist.</source>
        <translation>Die MIDI-Datei ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>MIDI Panic</source>
        <translation>MIDI-Panik</translation>
    </message>
    <message>
        <source>MIDI file</source>
        <translation>MIDI-Datei</translation>
    </message>
    <message>
        <source>MIDI to Score</source>
        <translation>MIDI in Partitur</translation>
    </message>
    <message>
        <source>New Score</source>
        <translation>Neue Partitur</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>Not implemented yet. </source>
        <translation>Noch nicht umgesetzt. </translation>
    </message>
    <message>
        <source>Open MIDI File</source>
        <translation>MIDI-Datei öffnen</translation>
    </message>
    <message>
        <source>Open MIDI file</source>
        <translation>MIDI-Datei öffnen</translation>
    </message>
    <message>
        <source>Open Recent File</source>
        <translation>Zuletzt verwendete Datei öffnen</translation>
    </message>
    <message>
        <source>Open Recent Score</source>
        <translation>Zuletzt verwendete Partitur öffnen</translation>
    </message>
    <message>
        <source>Open VelzaQuorn File</source>
        <translation>VelzaQuorn-Datei öffnen</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ein vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Ein weiteres Fenster für das aktive Dokument öffnen
Neues Fenster</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>Percussion Map...</source>
        <translation>Schlagzeugzuordnung...</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Playback &amp;Setup...</source>
        <translation>Wiedergabe-&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Playback Console...</source>
        <translation>Wiedergabekonsole...</translation>
    </message>
    <message>
        <source>Please enter an integer</source>
        <translation>Bitte geben Sie eine ganze Zahl ein</translation>
    </message>
    <message>
        <source>Please enter an integer between %d and %d.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %d und %d ein.</translation>
    </message>
    <message>
        <source>Please enter an real value</source>
        <translation>Bitte geben Sie eine reelle Zahl ein</translation>
    </message>
    <message>
        <source>Please enter an real value beetween %1 and %2</source>
        <translation>Bitte geben Sie eine reelle Zahl zwischen %1 und %2 ein</translation>
    </message>
    <message>
        <source>Please enter text shorter than %1 characters</source>
        <translation>Bitte geben Sie einen Text mit weniger als %1 Zeichen ein</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Das aktive Dokument drucken
Drucken</translation>
    </message>
    <message>
        <source>Quit VelzaQuorn 64</source>
        <translation>VelzaQuorn 64 beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>Recent ZAZ Files</source>
        <translation>Zuletzt verwendete ZAZ-Dateien</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederherstellen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Repeat the last action
Repeat</source>
        <translation>Die letzte Aktion wiederholen
Wiederholen</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Einen bestimmten Text durch einen anderen ersetzen
Ersetzen</translation>
    </message>
    <message>
        <source>Replace with Clipboard contents
Paste</source>
        <translation>Durch den Inhalt der Zwischenablage ersetzen
Einfügen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Save as MIDI</source>
        <translation>Als MIDI speichern</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Save copy as</source>
        <translation>Kopie speichern unter</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Das aktive Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Das aktive Dokument unter einem neuen Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>Saving ZAZ file, please wait...</source>
        <translation>ZAZ-Datei wird gespeichert, bitte warten...</translation>
    </message>
    <message>
        <source>Scan Score</source>
        <translation>Partitur scannen</translation>
    </message>
    <message>
        <source>Seek failed</source>
        <translation>Positionieren in der Datei fehlgeschlagen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>Select the entire document
Select All</source>
        <translation>Das ganze Dokument auswählen
Alles auswählen</translation>
    </message>
    <message>
        <source>Set Play &amp;Range...</source>
        <translation>Wiedergabe&amp;bereich festlegen...</translation>
    </message>
    <message>
        <source>Show or hide the main toolbar
Toggle main toolbar</source>
        <translation>Die Hauptsymbolleiste ein- oder ausblenden
Hauptsymbolleiste ein/aus</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Die Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Tabbed View</source>
        <translation>Registeransicht</translation>
    </message>
    <message>
        <source>Task Window...</source>
        <translation>Aufgabenfenster...</translation>
    </message>
    <message>
        <source>The directory is full</source>
        <translation>Das Verzeichnis ist voll</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Der Datenträger ist voll</translation>
    </message>
    <message>
        <source>The end of file occured</source>
        <translation>Das Dateiende wurde erreicht</translation>
    </message>
    <message>
        <source>The file is invalid</source>
        <translation>Die Datei ist ungültig</translation>
    </message>
    <message>
        <source>The file is unnamed</source>
        <translation>Die Datei hat keinen Namen</translation>
    </message>
    <message>
        <source>The language change will take effect after restart.</source>
        <translation>Die Sprachänderung wird nach einem Neustart wirksam.</translation>
    </message>
    <message>
        <source>This is not MIDI file</source>
        <translation>Dies ist keine MIDI-Datei</translation>
    </message>
    <message>
        <source>This will close all %1 document windows.
Do you want to continue ?</source>
        <translation>Damit werden alle %1 Dokumentfenster geschlossen.
Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>This will close the rest of %1 windows.
Do you want to continue ?</source>
        <translation>Damit werden die übrigen %1 Fenster geschlossen.
Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Too many files are opened</source>
        <translation>Zu viele Dateien sind geöffnet</translation>
    </message>
    <message>
        <source>Unable to open file %s</source>
        <translation>Die Datei %s kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Die letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>Unexpected end of MIDI file</source>
        <translation>Unerwartetes Ende der MIDI-Datei</translation>
    </message>
    <message>
        <source>Unknown chunk (&apos;%1&apos;) has been saved</source>
        <translation>Unbekannter Block (&apos;%1&apos;) wurde gespeichert</translation>
    </message>
    <message>
        <source>Unknown chunk (&apos;%1&apos;) or file is corrupted.
Continue reading ...?</source>
        <translation>Unbekannter Block (&apos;%1&apos;) oder die Datei ist beschädigt.
Weiterlesen ...?</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Wrong MIDI status byte</source>
        <translation>Falsches MIDI-Statusbyte</translation>
    </message>
    <message>
        <source>Wrong MIDI track header</source>
        <translation>Falscher MIDI-Spurkopf</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Zoom &amp;Normal</source>
        <translation>Zoom &amp;normal</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>unbenannt</translation>
    </message>
    <message>
        <source>%1 (%2×%3 cm)</source>
        <translation>%1 (%2×%3 cm)</translation>
    </message>
    <message>
        <source>%1 (%2×%3 inches)</source>
        <translation>%1 (%2×%3 Zoll)</translation>
    </message>
    <message>
        <source>%1,%2 cm</source>
        <translation>%1,%2 cm</translation>
    </message>
    <message>
        <source>%1,%2 inches</source>
        <translation>%1,%2 Zoll</translation>
    </message>
    <message>
        <source>&amp;Acquire...</source>
        <translation>&amp;Einlesen...</translation>
    </message>
    <message>
        <source>&amp;Any...</source>
        <translation>&amp;Beliebig...</translation>
    </message>
    <message>
        <source>&amp;Articulations	F3</source>
        <translation>&amp;Artikulationen	F3</translation>
    </message>
    <message>
        <source>&amp;Associate Image Files...</source>
        <translation>Bilddateien &amp;zuordnen...</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
    <message>
        <source>&amp;Ball</source>
        <translation>&amp;Ball</translation>
    </message>
    <message>
        <source>&amp;Ball frequency</source>
        <translation>&amp;Ballfrequenz</translation>
    </message>
    <message>
        <source>&amp;Barlines &amp;&amp; Repeats	F5</source>
        <translation>&amp;Taktstriche &amp;&amp; Wiederholungen	F5</translation>
    </message>
    <message>
        <source>&amp;Black</source>
        <translation>&amp;Schwarz</translation>
    </message>
    <message>
        <source>&amp;Brush</source>
        <translation>&amp;Pinsel</translation>
    </message>
    <message>
        <source>&amp;Clefs and signatures	F4</source>
        <translation>&amp;Schlüssel und Vorzeichen	F4</translation>
    </message>
    <message>
        <source>&amp;Colors</source>
        <translation>&amp;Farben</translation>
    </message>
    <message>
        <source>&amp;Crop</source>
        <translation>&amp;Zuschneiden</translation>
    </message>
    <message>
        <source>&amp;Current lyric...</source>
        <translation>&amp;Aktueller Liedtext...</translation>
    </message>
    <message>
        <source>&amp;Deskew</source>
        <translation>&amp;Begradigen</translation>
    </message>
    <message>
        <source>&amp;Dynamics	F8</source>
        <translation>&amp;Dynamik	F8</translation>
    </message>
    <message>
        <source>&amp;Event List</source>
        <translation>&amp;Ereignisliste</translation>
    </message>
    <message>
        <source>&amp;File Settings...</source>
        <translation>&amp;Dateieinstellungen...</translation>
    </message>
    <message>
        <source>&amp;Go To...</source>
        <translation>&amp;Gehe zu...</translation>
    </message>
    <message>
        <source>&amp;Hidden Symbols</source>
        <translation>&amp;Verborgene Symbole</translation>
    </message>
    <message>
        <source>&amp;Hide All</source>
        <translation>Alle &amp;ausblenden</translation>
    </message>
    <message>
        <source>&amp;Image View</source>
        <translation>&amp;Bildansicht</translation>
    </message>
    <message>
        <source>&amp;Invert</source>
        <translation>&amp;Invertieren</translation>
    </message>
    <message>
        <source>&amp;Karaoke View</source>
        <translation>&amp;Karaoke-Ansicht</translation>
    </message>
    <message>
        <source>&amp;Larger</source>
        <translation>&amp;Größer</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Linie</translation>
    </message>
    <message>
        <source>&amp;Line Width</source>
        <translation>&amp;Linienstärke</translation>
    </message>
    <message>
        <source>&amp;Lyric text...</source>
        <translation>&amp;Liedtext...</translation>
    </message>
    <message>
        <source>&amp;Lyrics...</source>
        <translation>&amp;Liedtexte...</translation>
    </message>
    <message>
        <source>&amp;Manage states...</source>
        <translation>Zustände &amp;verwalten...</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation>&amp;Nächste Seite</translation>
    </message>
    <message>
        <source>&amp;Notes	F2</source>
        <translation>&amp;Noten	F2</translation>
    </message>
    <message>
        <source>&amp;Opaque</source>
        <translation>&amp;Deckend</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>Ü&amp;bersicht</translation>
    </message>
    <message>
        <source>&amp;Palettes</source>
        <translation>&amp;Paletten</translation>
    </message>
    <message>
        <source>&amp;Pen Color</source>
        <translation>&amp;Stiftfarbe</translation>
    </message>
    <message>
        <source>&amp;Piano Roll</source>
        <translation>&amp;Pianorolle</translation>
    </message>
    <message>
        <source>&amp;Play	Space</source>
        <translation>&amp;Wiedergabe	Leertaste</translation>
    </message>
    <message>
        <source>&amp;Playback console...</source>
        <translation>&amp;Wiedergabekonsole...</translation>
    </message>
    <message>
        <source>&amp;Previous Page</source>
        <translation>&amp;Vorherige Seite</translation>
    </message>
    <message>
        <source>&amp;Recognize...</source>
        <translation>&amp;Erkennen...</translation>
    </message>
    <message>
        <source>&amp;Rewind	,</source>
        <translation>&amp;Zurückspulen	,</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation>&amp;Drehen</translation>
    </message>
    <message>
        <source>&amp;Save current state...</source>
        <translation>Aktuellen Zustand &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Scan Music</source>
        <translation>Noten &amp;scannen</translation>
    </message>
    <message>
        <source>&amp;Scrolling</source>
        <translation>&amp;Bildlauf</translation>
    </message>
    <message>
        <source>&amp;Select Scanner...</source>
        <translation>Scanner &amp;wählen...</translation>
    </message>
    <message>
        <source>&amp;Selection</source>
        <translation>&amp;Auswahl</translation>
    </message>
    <message>
        <source>&amp;Set Voice</source>
        <translation>Stimme &amp;setzen</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Smaller</source>
        <translation>&amp;Kleiner</translation>
    </message>
    <message>
        <source>&amp;Snap to</source>
        <translation>&amp;Einrasten an</translation>
    </message>
    <message>
        <source>&amp;Solo</source>
        <translation>&amp;Solo</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Symbol Locator</source>
        <translation>&amp;Symbolsuche</translation>
    </message>
    <message>
        <source>&amp;Tempo	F6</source>
        <translation>&amp;Tempo	F6</translation>
    </message>
    <message>
        <source>&amp;Text size</source>
        <translation>&amp;Textgröße</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Velocity/Duration...</source>
        <translation>&amp;Anschlag/Dauer...</translation>
    </message>
    <message>
        <source>&amp;VelzaQuorn&apos;s</source>
        <translation>&amp;VelzaQuorns</translation>
    </message>
    <message>
        <source>&amp;White</source>
        <translation>&amp;Weiß</translation>
    </message>
    <message>
        <source>&amp;Zaz View</source>
        <translation>&amp;ZAZ-Ansicht</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>001</source>
        <translation>001</translation>
    </message>
    <message>
        <source>1st System Abbreviations</source>
        <translation>Abkürzungen im 1. System</translation>
    </message>
    <message>
        <source>32nd</source>
        <translation>32stel</translation>
    </message>
    <message>
        <source>32nd Triplet</source>
        <translation>32stel-Triole</translation>
    </message>
    <message>
        <source>Active Staff</source>
        <translation>Aktives Notensystem</translation>
    </message>
    <message>
        <source>Add New Images...</source>
        <translation>Neue Bilder hinzufügen...</translation>
    </message>
    <message>
        <source>Align to selected</source>
        <translation>An Auswahl ausrichten</translation>
    </message>
    <message>
        <source>Apple Image Capture</source>
        <translation>Apple Digitale Bilder</translation>
    </message>
    <message>
        <source>Check for &amp;Updates...</source>
        <translation>Nach &amp;Aktualisierungen suchen...</translation>
    </message>
    <message>
        <source>Choose &amp;Interface</source>
        <translation>&amp;Oberfläche wählen</translation>
    </message>
    <message>
        <source>Chord Symbols</source>
        <translation>Akkordsymbole</translation>
    </message>
    <message>
        <source>Clean Up...	Ctrl+N</source>
        <translation>Aufräumen...	Ctrl+N</translation>
    </message>
    <message>
        <source>Convert MIDI to &amp;ZAZ...</source>
        <translation>MIDI in &amp;ZAZ umwandeln...</translation>
    </message>
    <message>
        <source>Convert To B/W</source>
        <translation>In Schwarzweiß umwandeln</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Delete Pa&amp;ge</source>
        <translation>Sei&amp;te löschen</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Do Not Show</source>
        <translation>Nicht anzeigen</translation>
    </message>
    <message>
        <source>Don&apos;t show or print</source>
        <translation>Nicht anzeigen oder drucken</translation>
    </message>
    <message>
        <source>Durations</source>
        <translation>Dauern</translation>
    </message>
    <message>
        <source>Eighth</source>
        <translation>Achtel</translation>
    </message>
    <message>
        <source>Eighth Triplet</source>
        <translation>Achteltriole</translation>
    </message>
    <message>
        <source>Error Measures</source>
        <translation>Fehlerhafte Takte</translation>
    </message>
    <message>
        <source>Fit page height</source>
        <translation>Seitenhöhe einpassen</translation>
    </message>
    <message>
        <source>Fit page width</source>
        <translation>Seitenbreite einpassen</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>Go To...</source>
        <translation>Gehe zu...</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Halbe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Image &amp;Information...</source>
        <translation>Bild&amp;informationen...</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Jukebox...</source>
        <translation>Jukebox...</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Lar&amp;gest</source>
        <translation>&amp;Am größten</translation>
    </message>
    <message>
        <source>Local Database</source>
        <translation>Lokale Datenbank</translation>
    </message>
    <message>
        <source>Lyric</source>
        <translation>Liedtext</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>Measure Numbers</source>
        <translation>Taktnummern</translation>
    </message>
    <message>
        <source>Measure:Beat:Tick</source>
        <translation>Takt:Schlag:Tick</translation>
    </message>
    <message>
        <source>New &amp;MIDI</source>
        <translation>Neue &amp;MIDI-Datei</translation>
    </message>
    <message>
        <source>New &amp;Score...</source>
        <translation>Neue &amp;Partitur...</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nichts</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Part Abbreviations Only</source>
        <translation>Nur Stimmenabkürzungen</translation>
    </message>
    <message>
        <source>Part Names</source>
        <translation>Stimmennamen</translation>
    </message>
    <message>
        <source>Part Names Only</source>
        <translation>Nur Stimmennamen</translation>
    </message>
    <message>
        <source>Part Names and Abbreviations</source>
        <translation>Stimmennamen und Abkürzungen</translation>
    </message>
    <message>
        <source>Part Numbers</source>
        <translation>Stimmennummern</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Play&amp;back console...</source>
        <translation>Wieder&amp;gabekonsole...</translation>
    </message>
    <message>
        <source>Play-Pause	Space</source>
        <translation>Wiedergabe/Pause	Leertaste</translation>
    </message>
    <message>
        <source>Pro&amp;gram Change...</source>
        <translation>Pro&amp;grammwechsel...</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>Viertel</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Rec&amp;ycle</source>
        <translation>&amp;Wiederverwenden</translation>
    </message>
    <message>
        <source>Remove...</source>
        <translation>Entfernen...</translation>
    </message>
    <message>
        <source>Reset Palettes</source>
        <translation>Paletten zurücksetzen</translation>
    </message>
    <message>
        <source>Revert to Factory Settings...</source>
        <translation>Werkseinstellungen wiederherstellen...</translation>
    </message>
    <message>
        <source>Rewind	,</source>
        <translation>Zurückspulen	,</translation>
    </message>
    <message>
        <source>S&amp;elect...</source>
        <translation>Aus&amp;wählen...</translation>
    </message>
    <message>
        <source>S&amp;huttle on</source>
        <translation>S&amp;huttle an</translation>
    </message>
    <message>
        <source>Scan View Window</source>
        <translation>Scan-Ansichtsfenster</translation>
    </message>
    <message>
        <source>Search by keyword</source>
        <translation>Nach Stichwort suchen</translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation>A&amp;lles auswählen</translation>
    </message>
    <message>
        <source>Selection &amp;Mode</source>
        <translation>Auswahl&amp;modus</translation>
    </message>
    <message>
        <source>Sh&amp;ow All</source>
        <translation>Alle an&amp;zeigen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;Track 0</source>
        <translation>&amp;Spur 0 anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;dashes</source>
        <translation>&amp;Bindestriche anzeigen</translation>
    </message>
    <message>
        <source>Show Actual Playback</source>
        <translation>Tatsächliche Wiedergabe anzeigen</translation>
    </message>
    <message>
        <source>Show chord name and frets</source>
        <translation>Akkordname und Bünde anzeigen</translation>
    </message>
    <message>
        <source>Show chord name only</source>
        <translation>Nur Akkordname anzeigen</translation>
    </message>
    <message>
        <source>Sixteenth</source>
        <translation>Sechzehntel</translation>
    </message>
    <message>
        <source>Sixteenth Triplet</source>
        <translation>Sechzehnteltriole</translation>
    </message>
    <message>
        <source>Sm&amp;allest</source>
        <translation>Am &amp;kleinsten</translation>
    </message>
    <message>
        <source>Snap to</source>
        <translation>Einrasten an</translation>
    </message>
    <message>
        <source>State 1</source>
        <translation>Zustand 1</translation>
    </message>
    <message>
        <source>State 10</source>
        <translation>Zustand 10</translation>
    </message>
    <message>
        <source>State 2</source>
        <translation>Zustand 2</translation>
    </message>
    <message>
        <source>State 3</source>
        <translation>Zustand 3</translation>
    </message>
    <message>
        <source>State 4</source>
        <translation>Zustand 4</translation>
    </message>
    <message>
        <source>State 5</source>
        <translation>Zustand 5</translation>
    </message>
    <message>
        <source>State 6</source>
        <translation>Zustand 6</translation>
    </message>
    <message>
        <source>State 7</source>
        <translation>Zustand 7</translation>
    </message>
    <message>
        <source>State 8</source>
        <translation>Zustand 8</translation>
    </message>
    <message>
        <source>State 9</source>
        <translation>Zustand 9</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt abgleichen</translation>
    </message>
    <message>
        <source>Sync&amp;hronize</source>
        <translation>&amp;Synchronisieren</translation>
    </message>
    <message>
        <source>T&amp;rack...</source>
        <translation>S&amp;pur...</translation>
    </message>
    <message>
        <source>Table of Contents</source>
        <translation>Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>Text and Too&amp;ls	F7</source>
        <translation>Text und &amp;Werkzeuge	F7</translation>
    </message>
    <message>
        <source>Tick Number</source>
        <translation>Tick-Nummer</translation>
    </message>
    <message>
        <source>Value 0-127</source>
        <translation>Wert 0-127</translation>
    </message>
    <message>
        <source>Velocities</source>
        <translation>Anschlagstärken</translation>
    </message>
    <message>
        <source>VelzaQuorn Online Help</source>
        <translation>VelzaQuorn Online-Hilfe</translation>
    </message>
    <message>
        <source>VelzaQuorn music-scanning software...</source>
        <translation>VelzaQuorn Notenscan-Software...</translation>
    </message>
    <message>
        <source>Voice 1</source>
        <translation>Stimme 1</translation>
    </message>
    <message>
        <source>Voice 2</source>
        <translation>Stimme 2</translation>
    </message>
    <message>
        <source>Voice 3</source>
        <translation>Stimme 3</translation>
    </message>
    <message>
        <source>Voice 4</source>
        <translation>Stimme 4</translation>
    </message>
    <message>
        <source>Whole</source>
        <translation>Ganze</translation>
    </message>
    <message>
        <source>ZAZ View</source>
        <translation>ZAZ-Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;25%</source>
        <translation>Zoom &amp;25 %</translation>
    </message>
    <message>
        <source>Zoom &amp;50%</source>
        <translation>Zoom &amp;50 %</translation>
    </message>
    <message>
        <source> Part %d / %d</source>
        <translation> Stimme %d / %d</translation>
    </message>
    <message>
        <source> Page %d / %d</source>
        <translation> Seite %d / %d</translation>
    </message>
</context>
<context>
    <name>CBlueTabBar</name>
    <message>
        <source>Input/Output</source>
        <translation>Ein-/Ausgabe</translation>
    </message>
    <message>
        <source>Note Editor</source>
        <translation>Noteneditor</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Image Editor</source>
        <translation>Bildeditor</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Symbol Locator</source>
        <translation>Symbolsuche</translation>
    </message>
</context>
<context>
    <name>CToolSearchWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Tool Search</source>
        <translation>Werkzeugsuche</translation>
    </message>
</context>
<context>
    <name>CPropertiesManagerDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Page text</source>
        <translation>Seitentext</translation>
    </message>
</context>
<context>
    <name>CDrumPatternBanner</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Open Map</source>
        <translation>Zuordnung öffnen</translation>
    </message>
    <message>
        <source>Save Pattern</source>
        <translation>Muster speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CDialogPaste</name>
    <message>
        <source>Paste options dialog</source>
        <translation>Einfügeoptionen</translation>
    </message>
    <message>
        <source>Merge with existing bars</source>
        <translation>Mit vorhandenen Takten zusammenführen</translation>
    </message>
    <message>
        <source>Insert new bars</source>
        <translation>Neue Takte einfügen</translation>
    </message>
    <message>
        <source>Paste before the barline</source>
        <translation>Vor dem Taktstrich einfügen</translation>
    </message>
    <message>
        <source>Paste after barline</source>
        <translation>Nach dem Taktstrich einfügen</translation>
    </message>
    <message>
        <source>Replace existing bars</source>
        <translation>Vorhandene Takte ersetzen</translation>
    </message>
    <message>
        <source>Show this dialog before each paste</source>
        <translation>Diesen Dialog vor jedem Einfügen zeigen</translation>
    </message>
</context>
<context>
    <name>CNewEmfDlg</name>
    <message>
        <source>New VelzaQuorn Document</source>
        <translation>Neues VelzaQuorn-Dokument</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Composer</source>
        <translation>Komponist</translation>
    </message>
    <message>
        <source>Part name</source>
        <translation>Stimmenname</translation>
    </message>
    <message>
        <source>System Type in Score</source>
        <translation>Systemart der Partitur</translation>
    </message>
    <message>
        <source>+01--Solo / Part</source>
        <translation>+01--Solo / Stimme</translation>
    </message>
    <message>
        <source>+02--Piano</source>
        <translation>+02--Klavier</translation>
    </message>
    <message>
        <source>-03--Vocal, Piano</source>
        <translation>-03--Gesang, Klavier</translation>
    </message>
    <message>
        <source>-03--Solo, Piano</source>
        <translation>-03--Solo, Klavier</translation>
    </message>
    <message>
        <source>-01T-TAB</source>
        <translation>-01T-TAB</translation>
    </message>
    <message>
        <source>-02T-Guitar and TAB</source>
        <translation>-02T-Gitarre und TAB</translation>
    </message>
    <message>
        <source>-02--SA, TB</source>
        <translation>-02--SA, TB</translation>
    </message>
    <message>
        <source>-04--SA, TB, Piano</source>
        <translation>-04--SA, TB, Klavier</translation>
    </message>
    <message>
        <source>-04--S, A, T, B</source>
        <translation>-04--S, A, T, B</translation>
    </message>
    <message>
        <source>-06--S, A, T, B, Piano</source>
        <translation>-06--S, A, T, B, Klavier</translation>
    </message>
    <message>
        <source>+02--Duet</source>
        <translation>+02--Duett</translation>
    </message>
    <message>
        <source>+03--Organ</source>
        <translation>+03--Orgel</translation>
    </message>
    <message>
        <source>-04--Quartet</source>
        <translation>-04--Quartett</translation>
    </message>
    <message>
        <source>-05--Quintet</source>
        <translation>-05--Quintett</translation>
    </message>
    <message>
        <source>-11--Small Orchestra</source>
        <translation>-11--Kleines Orchester</translation>
    </message>
    <message>
        <source>-16--Orchestra</source>
        <translation>-16--Orchester</translation>
    </message>
    <message>
        <source>+01-PDrum</source>
        <translation>+01-PSchlagzeug</translation>
    </message>
    <message>
        <source>-01--Custom</source>
        <translation>-01--Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Staves per System</source>
        <translation>Notensysteme pro Akkolade</translation>
    </message>
    <message>
        <source>Number of Systems</source>
        <translation>Anzahl der Akkoladen</translation>
    </message>
    <message>
        <source>Measures in System</source>
        <translation>Takte pro Akkolade</translation>
    </message>
    <message>
        <source>Staff Spacing</source>
        <translation>Abstand der Notensysteme</translation>
    </message>
    <message>
        <source>System Spacing</source>
        <translation>Abstand der Akkoladen</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Seite einrichten...</translation>
    </message>
    <message>
        <source>Tempo...</source>
        <translation>Tempo...</translation>
    </message>
    <message>
        <source>Insert Clef Signs Automatically</source>
        <translation>Schlüssel automatisch einfügen</translation>
    </message>
</context>
<context>
    <name>CTaskDlg</name>
    <message>
        <source>Task Window</source>
        <translation>Aufgabenfenster</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>CLanguageSettingsDlg</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Choose the language of the interface:</source>
        <translation>Wählen Sie die Sprache der Oberfläche:</translation>
    </message>
</context>
<context>
    <name>CAltEndRepDlg</name>
    <message>
        <source>Repeats</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Select Ending Sequence.</source>
        <translation>Folge der Schlüsse wählen.</translation>
    </message>
</context>
<context>
    <name>CZoomWnd</name>
    <message>
        <source>Scan View Window</source>
        <translation>Scan-Ansichtsfenster</translation>
    </message>
</context>
<context>
    <name>VQQtSplashDialog</name>
    <message>
        <source>Splash Dialog</source>
        <translation>Startbild</translation>
    </message>
    <message>
        <source>Initializing Plug-in</source>
        <translation>Plug-in wird initialisiert</translation>
    </message>
</context>
<context>
    <name>CGotoDlg</name>
    <message>
        <source>Go To ...</source>
        <translation>Gehe zu ...</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Score Part</source>
        <translation>Partiturstimme</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Takt</translation>
    </message>
    <message>
        <source>number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>Open target in new view</source>
        <translation>Ziel in neuer Ansicht öffnen</translation>
    </message>
</context>
<context>
    <name>CMidi2ScoreDialog</name>
    <message>
        <source>MIDI To ZAZ</source>
        <translation>MIDI zu ZAZ</translation>
    </message>
    <message>
        <source>Staff Voicing</source>
        <translation>Stimmen je System</translation>
    </message>
    <message>
        <source>Maximum voices</source>
        <translation>Höchstzahl Stimmen</translation>
    </message>
    <message>
        <source>By MIDI Channel</source>
        <translation>Nach MIDI-Kanal</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Measures per System</source>
        <translation>Takte pro System</translation>
    </message>
    <message>
        <source>Systems per Page</source>
        <translation>Systeme pro Seite</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Quantization</source>
        <translation>Quantisierung</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>NoteOn</source>
        <translation>Notenbeginn</translation>
    </message>
    <message>
        <source>NoteOff</source>
        <translation>Notenende</translation>
    </message>
    <message>
        <source>NoteOn / NoteOff</source>
        <translation>Notenbeginn / Notenende</translation>
    </message>
    <message>
        <source>NoteOn / NoteDuration</source>
        <translation>Notenbeginn / Notendauer</translation>
    </message>
    <message>
        <source>1/8 Triplet</source>
        <translation>1/8 Triole</translation>
    </message>
    <message>
        <source>1/16 Triplet</source>
        <translation>1/16 Triole</translation>
    </message>
    <message>
        <source>1/32 Triplet</source>
        <translation>1/32 Triole</translation>
    </message>
    <message>
        <source>Shorten</source>
        <translation>Verkürzen</translation>
    </message>
    <message>
        <source>Lengthen</source>
        <translation>Verlängern</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Angleichen</translation>
    </message>
    <message>
        <source>Interpret Tuplets</source>
        <translation>N-tolen erkennen</translation>
    </message>
    <message>
        <source>Divide by Beats</source>
        <translation>Nach Schlägen teilen</translation>
    </message>
    <message>
        <source>Smooth Voices</source>
        <translation>Stimmen glätten</translation>
    </message>
</context>
<context>
    <name>CPalCustomRestDlg</name>
    <message>
        <source>Multiple-measure Rest</source>
        <translation>Mehrtaktpause</translation>
    </message>
    <message>
        <source>Measure Count:</source>
        <translation>Taktanzahl:</translation>
    </message>
</context>
<context>
    <name>CPalCustomTimeSignatureDlg</name>
    <message>
        <source>Time Signature</source>
        <translation>Taktart</translation>
    </message>
    <message>
        <source>Numerator:</source>
        <translation>Zähler:</translation>
    </message>
    <message>
        <source>Denominator:</source>
        <translation>Nenner:</translation>
    </message>
</context>
<context>
    <name>CPalCustomRhytmicGroupDlg</name>
    <message>
        <source>Rhythmic Groups</source>
        <translation>Rhythmische Gruppen</translation>
    </message>
    <message>
        <source>Divisions</source>
        <translation>Teilungen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
</TS>
