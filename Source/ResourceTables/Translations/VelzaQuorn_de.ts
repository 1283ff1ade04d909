<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>dpi</source>
        <translation>dpi</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>dpmm</source>
        <translation>dpmm</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>part %d, page %d</source>
        <translation>Teil %d, Seite %d</translation>
    </message>
    <message>
        <source>page %d</source>
        <translation>Seite %d</translation>
    </message>
    <message>
        <source>ZAZ</source>
        <translation>ZAZ</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Creating plug-in's view</source>
        <translation>Die Ansicht des Plug-ins wird erstellt</translation>
    </message>
    <message>
        <source>The playback devices could not be opened.</source>
        <translation>Die Wiedergabegeräte konnten nicht geöffnet werden.</translation>
    </message>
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
        <source>Some notes of this MIDI file are held too long to be read whole: they end early.</source>
        <translation>Einige Noten dieser MIDI-Datei klingen zu lange, um ganz gelesen zu werden: Sie enden früher.</translation>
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
    <message>
        <source>%1 x %2 in.</source>
        <translation>%1 x %2 Zoll</translation>
    </message>
    <message>
        <source>%1 x %2 mm</source>
        <translation>%1 x %2 mm</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>%1: apply to all</source>
        <translation>%1: auf alle anwenden</translation>
    </message>
    <message>
        <source>%1: save as default</source>
        <translation>%1: als Standard speichern</translation>
    </message>
    <message>
        <source>128th</source>
        <translation>128tel</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16tel</translation>
    </message>
    <message>
        <source>64th</source>
        <translation>64tel</translation>
    </message>
    <message>
        <source>A4 (210 x 297 mm)</source>
        <translation>A4 (210 x 297 mm)</translation>
    </message>
    <message>
        <source>Abbr</source>
        <translation>Abk.</translation>
    </message>
    <message>
        <source>Add Empty Pages</source>
        <translation>Leere Seiten hinzufügen</translation>
    </message>
    <message>
        <source>Add automatic drum track to part</source>
        <translation>Automatische Schlagzeugspur zur Stimme hinzufügen</translation>
    </message>
    <message>
        <source>Adjust Stems</source>
        <translation>Hälse anpassen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>All parts in all systems</source>
        <translation>Alle Stimmen in allen Systemen</translation>
    </message>
    <message>
        <source>All subsequent symbols</source>
        <translation>Alle folgenden Symbole</translation>
    </message>
    <message>
        <source>All symbols</source>
        <translation>Alle Symbole</translation>
    </message>
    <message>
        <source>All systems</source>
        <translation>Alle Systeme</translation>
    </message>
    <message>
        <source>Apply To</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>Apply current line spacing</source>
        <translation>Aktuellen Linienabstand anwenden</translation>
    </message>
    <message>
        <source>Apply punctuation</source>
        <translation>Interpunktion anwenden</translation>
    </message>
    <message>
        <source>Apply staff type</source>
        <translation>Notensystemtyp anwenden</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>Apply to New</source>
        <translation>Auf Neue anwenden</translation>
    </message>
    <message>
        <source>Apply to all arpeggios</source>
        <translation>Auf alle Arpeggien anwenden</translation>
    </message>
    <message>
        <source>Apply to all similar note values</source>
        <translation>Auf alle gleichen Notenwerte anwenden</translation>
    </message>
    <message>
        <source>Apply to all trills</source>
        <translation>Auf alle Triller anwenden</translation>
    </message>
    <message>
        <source>Apply to selected notes</source>
        <translation>Auf ausgewählte Noten anwenden</translation>
    </message>
    <message>
        <source>Apply to:</source>
        <translation>Anwenden auf:</translation>
    </message>
    <message>
        <source>Arpeggio Properties</source>
        <translation>Arpeggio-Eigenschaften</translation>
    </message>
    <message>
        <source>As written</source>
        <translation>Wie notiert</translation>
    </message>
    <message>
        <source>Ask for New Chord Symbol</source>
        <translation>Nach neuem Akkordsymbol fragen</translation>
    </message>
    <message>
        <source>Associate Image Files</source>
        <translation>Bilddateien zuordnen</translation>
    </message>
    <message>
        <source>Automatic Drum Track</source>
        <translation>Automatische Schlagzeugspur</translation>
    </message>
    <message>
        <source>Based on 1st System</source>
        <translation>Nach dem 1. System</translation>
    </message>
    <message>
        <source>Based on First Measure</source>
        <translation>Nach dem ersten Takt</translation>
    </message>
    <message>
        <source>Based on Topmost Staffline</source>
        <translation>Nach dem obersten Notensystem</translation>
    </message>
    <message>
        <source>Based on active System</source>
        <translation>Nach dem aktiven System</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>Beat:</source>
        <translation>Schlag:</translation>
    </message>
    <message>
        <source>Beats</source>
        <translation>Schläge</translation>
    </message>
    <message>
        <source>Beats per minute:</source>
        <translation>Schläge pro Minute:</translation>
    </message>
    <message>
        <source>Begin:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>Below staff: (%1)</source>
        <translation>Unter dem Notensystem: (%1)</translation>
    </message>
    <message>
        <source>Between systems: (%1)</source>
        <translation>Zwischen Systemen: (%1)</translation>
    </message>
    <message>
        <source>Bits Per Pixel:</source>
        <translation>Bits pro Pixel:</translation>
    </message>
    <message>
        <source>Bottom distance</source>
        <translation>Abstand unten</translation>
    </message>
    <message>
        <source>Bracketing Options</source>
        <translation>Klammeroptionen</translation>
    </message>
    <message>
        <source>Break page at this barline</source>
        <translation>Seitenumbruch an diesem Taktstrich</translation>
    </message>
    <message>
        <source>Breve</source>
        <translation>Brevis</translation>
    </message>
    <message>
        <source>By clef</source>
        <translation>Nach Schlüssel</translation>
    </message>
    <message>
        <source>By interval</source>
        <translation>Nach Intervall</translation>
    </message>
    <message>
        <source>Clef</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Clef signs</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klonen</translation>
    </message>
    <message>
        <source>Composer</source>
        <translation>Komponist</translation>
    </message>
    <message>
        <source>Convert fingerings</source>
        <translation>Fingersätze umwandeln</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy settings to:</source>
        <translation>Einstellungen kopieren nach:</translation>
    </message>
    <message>
        <source>Current Time Signature</source>
        <translation>Aktuelle Taktart</translation>
    </message>
    <message>
        <source>Current staffline or system</source>
        <translation>Aktuelles Notensystem oder System</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Default half-beam direction:</source>
        <translation>Standardrichtung des Halbbalkens:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Denominator:</source>
        <translation>Nenner:</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Do not launch Unify Score after Recognition</source>
        <translation>Partitur vereinheitlichen nach der Erkennung nicht starten</translation>
    </message>
    <message>
        <source>Document Layout</source>
        <translation>Dokumentlayout</translation>
    </message>
    <message>
        <source>Document Page Setup</source>
        <translation>Seiteneinrichtung des Dokuments</translation>
    </message>
    <message>
        <source>Don&apos;t show key change at the end of staff.</source>
        <translation>Tonartwechsel am Ende des Notensystems nicht anzeigen.</translation>
    </message>
    <message>
        <source>Don&apos;t show signature change at the end of system.</source>
        <translation>Taktartwechsel am Ende des Systems nicht anzeigen.</translation>
    </message>
    <message>
        <source>Dots:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abwärts</translation>
    </message>
    <message>
        <source>Down:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Drum pattern</source>
        <translation>Schlagzeugmuster</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Empty Diamond</source>
        <translation>Leere Raute</translation>
    </message>
    <message>
        <source>Empty Triangle</source>
        <translation>Leeres Dreieck</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Enharmonicaly</source>
        <translation>Enharmonisch</translation>
    </message>
    <message>
        <source>Entire part</source>
        <translation>Ganze Stimme</translation>
    </message>
    <message>
        <source>Entire score</source>
        <translation>Ganze Partitur</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>Fit to page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Format Score</source>
        <translation>Partitur formatieren</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Full Diamond</source>
        <translation>Volle Raute</translation>
    </message>
    <message>
        <source>Full triangle</source>
        <translation>Volles Dreieck</translation>
    </message>
    <message>
        <source>Guitar chord</source>
        <translation>Gitarrenakkord</translation>
    </message>
    <message>
        <source>Half steps</source>
        <translation>Halbtöne</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Hide Staff</source>
        <translation>Notensystem ausblenden</translation>
    </message>
    <message>
        <source>Horizontal Resolution:</source>
        <translation>Horizontale Auflösung:</translation>
    </message>
    <message>
        <source>Image Info</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Image page</source>
        <translation>Bildseite</translation>
    </message>
    <message>
        <source>In the time of:</source>
        <translation>In der Zeit von:</translation>
    </message>
    <message>
        <source>Indent of first system: (%1)</source>
        <translation>Einzug des ersten Systems: (%1)</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Insert Silents</source>
        <translation>Pausen einfügen</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Tonart</translation>
    </message>
    <message>
        <source>Key Signature Properties</source>
        <translation>Tonart-Eigenschaften</translation>
    </message>
    <message>
        <source>Key signatures</source>
        <translation>Tonarten</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Tonart:</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Left beam</source>
        <translation>Linker Balken</translation>
    </message>
    <message>
        <source>Legal (8.5 x 14 in.)</source>
        <translation>Legal (8.5 x 14 Zoll)</translation>
    </message>
    <message>
        <source>Letter (8.5 x 11 in.)</source>
        <translation>Letter (8.5 x 11 Zoll)</translation>
    </message>
    <message>
        <source>Line distance</source>
        <translation>Linienabstand</translation>
    </message>
    <message>
        <source>Make invisible</source>
        <translation>Unsichtbar machen</translation>
    </message>
    <message>
        <source>Measure Properties</source>
        <translation>Takteigenschaften</translation>
    </message>
    <message>
        <source>Measures</source>
        <translation>Takte</translation>
    </message>
    <message>
        <source>Measures per line:</source>
        <translation>Takte pro Zeile:</translation>
    </message>
    <message>
        <source>Metronome Mark</source>
        <translation>Metronomangabe</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Move rests</source>
        <translation>Pausen verschieben</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Auflösungszeichen</translation>
    </message>
    <message>
        <source>Never break system at this barline</source>
        <translation>An diesem Taktstrich nie das System umbrechen</translation>
    </message>
    <message>
        <source>New Pattern</source>
        <translation>Neues Muster</translation>
    </message>
    <message>
        <source>New pattern name</source>
        <translation>Name des neuen Musters</translation>
    </message>
    <message>
        <source>New pattern name:</source>
        <translation>Name des neuen Musters:</translation>
    </message>
    <message>
        <source>Next systems</source>
        <translation>Nächste Systeme</translation>
    </message>
    <message>
        <source>No accidentals</source>
        <translation>Keine Vorzeichen</translation>
    </message>
    <message>
        <source>Note head type:</source>
        <translation>Notenkopftyp:</translation>
    </message>
    <message>
        <source>Number of measures per system</source>
        <translation>Anzahl der Takte pro System</translation>
    </message>
    <message>
        <source>Number of systems</source>
        <translation>Anzahl der Systeme</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Zahl:</translation>
    </message>
    <message>
        <source>Numbers:</source>
        <translation>Zahlen:</translation>
    </message>
    <message>
        <source>Numerator:</source>
        <translation>Zähler:</translation>
    </message>
    <message>
        <source>Octaves</source>
        <translation>Oktaven</translation>
    </message>
    <message>
        <source>Open Line/Staff Spacing</source>
        <translation>Zeilen- und Notensystemabstand öffnen</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Over staff: (%1)</source>
        <translation>Über dem Notensystem: (%1)</translation>
    </message>
    <message>
        <source>Page layout:</source>
        <translation>Seitenlayout:</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Seite:</translation>
    </message>
    <message>
        <source>Paper Type</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>Parse for changes</source>
        <translation>Nach Änderungen durchsuchen</translation>
    </message>
    <message>
        <source>Part %1, page %2</source>
        <translation>Stimme %1, Seite %2</translation>
    </message>
    <message>
        <source>Part (0: all)</source>
        <translation>Stimme (0: alle)</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>Name der Partiturstimme</translation>
    </message>
    <message>
        <source>Part name</source>
        <translation>Stimmenname</translation>
    </message>
    <message>
        <source>Part name:</source>
        <translation>Stimmenname:</translation>
    </message>
    <message>
        <source>Part names</source>
        <translation>Stimmennamen</translation>
    </message>
    <message>
        <source>Percussion Map</source>
        <translation>Schlagzeugbelegung</translation>
    </message>
    <message>
        <source>Playback:</source>
        <translation>Wiedergabe:</translation>
    </message>
    <message>
        <source>Position %1:</source>
        <translation>Notenposition %1:</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Re-link parts</source>
        <translation>Stimmen neu verknüpfen</translation>
    </message>
    <message>
        <source>Repeat count:</source>
        <translation>Anzahl der Wiederholungen:</translation>
    </message>
    <message>
        <source>Reset defaults</source>
        <translation>Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Right beam</source>
        <translation>Rechter Balken</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>Grundton</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Als Standard speichern</translation>
    </message>
    <message>
        <source>Scale entire score</source>
        <translation>Ganze Partitur skalieren</translation>
    </message>
    <message>
        <source>Score Header</source>
        <translation>Partiturkopf</translation>
    </message>
    <message>
        <source>Score \ Part</source>
        <translation>Partitur \ Stimme</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>Ausgewählter Bereich</translation>
    </message>
    <message>
        <source>Set num of measures per system to</source>
        <translation>Anzahl der Takte pro System setzen auf</translation>
    </message>
    <message>
        <source>Set number of measures</source>
        <translation>Anzahl der Takte setzen</translation>
    </message>
    <message>
        <source>Set these settings in all score-parts</source>
        <translation>Diese Einstellungen in allen Partiturstimmen setzen</translation>
    </message>
    <message>
        <source>Setup indents</source>
        <translation>Einzüge einrichten</translation>
    </message>
    <message>
        <source>Setup spacing</source>
        <translation>Abstände einrichten</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Show Staff</source>
        <translation>Notensystem anzeigen</translation>
    </message>
    <message>
        <source>Show one number</source>
        <translation>Eine Zahl anzeigen</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstände</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Split Systems</source>
        <translation>Systeme teilen</translation>
    </message>
    <message>
        <source>Staff Properties</source>
        <translation>Notensystem-Eigenschaften</translation>
    </message>
    <message>
        <source>Staff type:</source>
        <translation>Notensystemtyp:</translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation>Strategie</translation>
    </message>
    <message>
        <source>Strings:</source>
        <translation>Saiten:</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Super System</source>
        <translation>Übersystem</translation>
    </message>
    <message>
        <source>Swap with next</source>
        <translation>Mit nächstem tauschen</translation>
    </message>
    <message>
        <source>Swap with prev.</source>
        <translation>Mit vorigem tauschen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>System +</source>
        <translation>System +</translation>
    </message>
    <message>
        <source>System Manager</source>
        <translation>Systemverwaltung</translation>
    </message>
    <message>
        <source>System Top offset</source>
        <translation>Oberer Versatz des Systems</translation>
    </message>
    <message>
        <source>System spacing</source>
        <translation>Systemabstand</translation>
    </message>
    <message>
        <source>System+</source>
        <translation>System+</translation>
    </message>
    <message>
        <source>System, staff and line spacing</source>
        <translation>System-, Notensystem- und Linienabstand</translation>
    </message>
    <message>
        <source>This symbol</source>
        <translation>Dieses Symbol</translation>
    </message>
    <message>
        <source>Through</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Time Signature Properties</source>
        <translation>Taktart-Eigenschaften</translation>
    </message>
    <message>
        <source>Time signatures</source>
        <translation>Taktarten</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>To a key</source>
        <translation>In eine Tonart</translation>
    </message>
    <message>
        <source>Top distance</source>
        <translation>Abstand oben</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transponieren</translation>
    </message>
    <message>
        <source>Transpose Symbols</source>
        <translation>Symbole transponieren</translation>
    </message>
    <message>
        <source>Trill Properties</source>
        <translation>Triller-Eigenschaften</translation>
    </message>
    <message>
        <source>Tuplet Properties</source>
        <translation>N-tolen-Eigenschaften</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>Unify Score</source>
        <translation>Partitur vereinheitlichen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Aufwärts</translation>
    </message>
    <message>
        <source>Up:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Vertical Resolution:</source>
        <translation>Vertikale Auflösung:</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>Visibility:</source>
        <translation>Sichtbarkeit:</translation>
    </message>
    <message>
        <source>Voice %1</source>
        <translation>Stimme %1</translation>
    </message>
    <message>
        <source>Voice (0: all)</source>
        <translation>Satzstimme (0: alle)</translation>
    </message>
    <message>
        <source>Voices</source>
        <translation>Stimmen</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>flat(s)</source>
        <translation>Be</translation>
    </message>
    <message>
        <source>from measure no.</source>
        <translation>ab Takt Nr.</translation>
    </message>
    <message>
        <source>sharp(s)</source>
        <translation>Kreuz(e)</translation>
    </message>
    <message>
        <source>Page Margins</source>
        <translation>Seitenränder</translation>
    </message>
    <message>
        <source>Page Types</source>
        <translation>Seitentypen</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Seitenlayout</translation>
    </message>
    <message>
        <source>Page Alignment</source>
        <translation>Seitenausrichtung</translation>
    </message>
    <message>
        <source>Available Page Layouts</source>
        <translation>Verfügbare Seitenlayouts</translation>
    </message>
    <message>
        <source>Available Letter (8.5 x 11 in.) Layouts</source>
        <translation>Verfügbare Layouts für Letter (8.5 x 11 Zoll)</translation>
    </message>
    <message>
        <source>Available A4 (210 x 297 mm) Layouts</source>
        <translation>Verfügbare Layouts für A4 (210 x 297 mm)</translation>
    </message>
    <message>
        <source>Available Legal (8.5 x 14 in.) Layouts</source>
        <translation>Verfügbare Layouts für Legal (8.5 x 14 Zoll)</translation>
    </message>
    <message>
        <source>Available Custom Layouts</source>
        <translation>Verfügbare benutzerdefinierte Layouts</translation>
    </message>
    <message>
        <source>Front Page</source>
        <translation>Titelseite</translation>
    </message>
    <message>
        <source>Left Page</source>
        <translation>Linke Seite</translation>
    </message>
    <message>
        <source>Right Page</source>
        <translation>Rechte Seite</translation>
    </message>
    <message>
        <source>Do you want to remove the %s template?</source>
        <translation>Möchten Sie die Vorlage %s entfernen?</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>Neues Layout</translation>
    </message>
    <message>
        <source>----- Custom Layouts -----</source>
        <translation>----- Eigene Layouts -----</translation>
    </message>
    <message>
        <source>From Recognition</source>
        <translation>Aus der Erkennung</translation>
    </message>
    <message>
        <source>Center on Page</source>
        <translation>Auf der Seite zentrieren</translation>
    </message>
    <message>
        <source>Loose Leaf</source>
        <translation>Lose Blätter</translation>
    </message>
    <message>
        <source>Loose Leaf with Header Page</source>
        <translation>Lose Blätter mit Kopfseite</translation>
    </message>
    <message>
        <source>Facing</source>
        <translation>Gegenüberliegend</translation>
    </message>
    <message>
        <source>Facing with Header Page</source>
        <translation>Gegenüberliegend mit Kopfseite</translation>
    </message>
    <message>
        <source>Staccato</source>
        <translation>Staccato</translation>
    </message>
    <message>
        <source>Tenuto</source>
        <translation>Tenuto</translation>
    </message>
    <message>
        <source>Fermata</source>
        <translation>Fermate</translation>
    </message>
    <message>
        <source>Accents</source>
        <translation>Akzente</translation>
    </message>
    <message>
        <source>Turn accidentals:</source>
        <translation>Doppelschlag-Vorzeichen:</translation>
    </message>
    <message>
        <source>Mordent accidental:</source>
        <translation>Mordent-Vorzeichen:</translation>
    </message>
    <message>
        <source>5-line melody (default)</source>
        <translation>5-Linien-Melodie (Standard)</translation>
    </message>
    <message>
        <source>6-string Guitar TAB</source>
        <translation>6-saitige Gitarren-TAB</translation>
    </message>
    <message>
        <source>5-string Guitar TAB</source>
        <translation>5-saitige Gitarren-TAB</translation>
    </message>
    <message>
        <source>4-string Guitar TAB</source>
        <translation>4-saitige Gitarren-TAB</translation>
    </message>
    <message>
        <source>Custom TAB</source>
        <translation>Benutzerdefinierte TAB</translation>
    </message>
    <message>
        <source>1-line percussion</source>
        <translation>1-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>2-line percussion</source>
        <translation>2-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>3-line percussion</source>
        <translation>3-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>4-line percussion</source>
        <translation>4-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>5-line percussion</source>
        <translation>5-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>Slur Properties</source>
        <translation>Bogen-Eigenschaften</translation>
    </message>
    <message>
        <source>Extend duration:</source>
        <translation>Dauer verlängern:</translation>
    </message>
    <message>
        <source>Apply extended duration (legato) to all slurs?</source>
        <translation>Verlängerte Dauer (Legato) auf alle Bögen anwenden?</translation>
    </message>
    <message>
        <source>Undo List</source>
        <translation>Rückgängig-Liste</translation>
    </message>
    <message>
        <source>Redo List</source>
        <translation>Wiederherstellen-Liste</translation>
    </message>
    <message>
        <source>Undo 1 action</source>
        <translation>1 Aktion rückgängig</translation>
    </message>
    <message>
        <source>Redo 1 action</source>
        <translation>1 Aktion wiederherstellen</translation>
    </message>
    <message>
        <source>Undo %1 actions</source>
        <translation>%1 Aktionen rückgängig</translation>
    </message>
    <message>
        <source>Redo %1 actions</source>
        <translation>%1 Aktionen wiederherstellen</translation>
    </message>
    <message>
        <source>Tenor</source>
        <translation>Tenor</translation>
    </message>
    <message>
        <source>Bass 8va</source>
        <translation>Bass 8va</translation>
    </message>
    <message>
        <source>Bass 8vb</source>
        <translation>Bass 8vb</translation>
    </message>
    <message>
        <source>1b</source>
        <translation>1b</translation>
    </message>
    <message>
        <source>2b</source>
        <translation>2b</translation>
    </message>
    <message>
        <source>3b</source>
        <translation>3b</translation>
    </message>
    <message>
        <source>4b</source>
        <translation>4b</translation>
    </message>
    <message>
        <source>5b</source>
        <translation>5b</translation>
    </message>
    <message>
        <source>6b</source>
        <translation>6b</translation>
    </message>
    <message>
        <source>7b</source>
        <translation>7b</translation>
    </message>
    <message>
        <source>Tune Request</source>
        <translation>Stimmanforderung</translation>
    </message>
    <message>
        <source>End of System Exclusive</source>
        <translation>Ende der systemexklusiven Meldung</translation>
    </message>
    <message>
        <source>Note On</source>
        <translation>Note an</translation>
    </message>
    <message>
        <source>Note Off</source>
        <translation>Note aus</translation>
    </message>
    <message>
        <source>Poly. key press.</source>
        <translation>Polyph. Tastendruck</translation>
    </message>
    <message>
        <source>Control Change</source>
        <translation>Controller-Änderung</translation>
    </message>
    <message>
        <source>Program Change</source>
        <translation>Programmwechsel</translation>
    </message>
    <message>
        <source>Channel Presure</source>
        <translation>Kanaldruck</translation>
    </message>
    <message>
        <source>Pitch Bend Change</source>
        <translation>Tonhöhenbeugung</translation>
    </message>
    <message>
        <source>System Exclusive</source>
        <translation>Systemexklusiv</translation>
    </message>
    <message>
        <source>Meta Event</source>
        <translation>Meta-Ereignis</translation>
    </message>
    <message>
        <source>Time Code</source>
        <translation>Zeitcode</translation>
    </message>
    <message>
        <source>Song Position</source>
        <translation>Songposition</translation>
    </message>
    <message>
        <source>Song Selection</source>
        <translation>Songauswahl</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Real Time</source>
        <translation>Echtzeit</translation>
    </message>
    <message>
        <source>Real Time Clock</source>
        <translation>Echtzeit Taktsignal</translation>
    </message>
    <message>
        <source>Real Time Undefined</source>
        <translation>Echtzeit undefiniert</translation>
    </message>
    <message>
        <source>Real Time Start</source>
        <translation>Echtzeit Start</translation>
    </message>
    <message>
        <source>Real Time Continue</source>
        <translation>Echtzeit Fortsetzen</translation>
    </message>
    <message>
        <source>Real Time Stop</source>
        <translation>Echtzeit Stopp</translation>
    </message>
    <message>
        <source>Real Time Sensing</source>
        <translation>Echtzeit Aktivitätsprüfung</translation>
    </message>
    <message>
        <source>Real Time Reset</source>
        <translation>Echtzeit Zurücksetzen</translation>
    </message>
    <message>
        <source># Number</source>
        <translation># Nummer</translation>
    </message>
    <message>
        <source># Text</source>
        <translation># Text</translation>
    </message>
    <message>
        <source># Copyright</source>
        <translation># Urheberrecht</translation>
    </message>
    <message>
        <source># Name</source>
        <translation># Name</translation>
    </message>
    <message>
        <source># Instrument</source>
        <translation># Instrument</translation>
    </message>
    <message>
        <source># Lyric</source>
        <translation># Liedtext</translation>
    </message>
    <message>
        <source># Marker</source>
        <translation># Marke</translation>
    </message>
    <message>
        <source># Cue Point</source>
        <translation># Einsatzpunkt</translation>
    </message>
    <message>
        <source># Channel Prefix</source>
        <translation># Kanalpräfix</translation>
    </message>
    <message>
        <source># End of Track</source>
        <translation># Spurende</translation>
    </message>
    <message>
        <source># Tempo</source>
        <translation># Tempo</translation>
    </message>
    <message>
        <source># SMPTE Offset</source>
        <translation># SMPTE-Versatz</translation>
    </message>
    <message>
        <source># Time Signature</source>
        <translation># Taktart</translation>
    </message>
    <message>
        <source># Key Signature</source>
        <translation># Tonart</translation>
    </message>
    <message>
        <source># Sequencer Specyfic</source>
        <translation># Sequenzerspezifisch</translation>
    </message>
    <message>
        <source># Undefined</source>
        <translation># Undefiniert</translation>
    </message>
    <message>
        <source>Major</source>
        <translation>Dur</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Moll</translation>
    </message>
    <message>
        <source># Port Prefix</source>
        <translation># Portpräfix</translation>
    </message>
    <message>
        <source># Device</source>
        <translation># Gerät</translation>
    </message>
    <message>
        <source># Program</source>
        <translation># Programm</translation>
    </message>
    <message>
        <source>@ Bank</source>
        <translation>@ Bank</translation>
    </message>
    <message>
        <source>@ Modulation</source>
        <translation>@ Modulation</translation>
    </message>
    <message>
        <source>@ Breath</source>
        <translation>@ Atem</translation>
    </message>
    <message>
        <source>@ Undefined</source>
        <translation>@ Undefiniert</translation>
    </message>
    <message>
        <source>@ Foot</source>
        <translation>@ Fuß</translation>
    </message>
    <message>
        <source>@ Portamento time</source>
        <translation>@ Portamentozeit</translation>
    </message>
    <message>
        <source>@ Data</source>
        <translation>@ Daten</translation>
    </message>
    <message>
        <source>@ Volume</source>
        <translation>@ Lautstärke</translation>
    </message>
    <message>
        <source>@ Balance</source>
        <translation>@ Balance</translation>
    </message>
    <message>
        <source>@ Pan</source>
        <translation>@ Panorama</translation>
    </message>
    <message>
        <source>@ Expression</source>
        <translation>@ Ausdruck</translation>
    </message>
    <message>
        <source>@ Effect 1</source>
        <translation>@ Effekt 1</translation>
    </message>
    <message>
        <source>@ Effect 2</source>
        <translation>@ Effekt 2</translation>
    </message>
    <message>
        <source>@ General 1</source>
        <translation>@ Allgemein 1</translation>
    </message>
    <message>
        <source>@ General 2</source>
        <translation>@ Allgemein 2</translation>
    </message>
    <message>
        <source>@ General 3</source>
        <translation>@ Allgemein 3</translation>
    </message>
    <message>
        <source>@ General 4</source>
        <translation>@ Allgemein 4</translation>
    </message>
    <message>
        <source>@ Bank LSB</source>
        <translation>@ Bank LSB</translation>
    </message>
    <message>
        <source>@ Modulation LSB</source>
        <translation>@ Modulation LSB</translation>
    </message>
    <message>
        <source>@ Breath LSB</source>
        <translation>@ Atem LSB</translation>
    </message>
    <message>
        <source>@ Foot LSB</source>
        <translation>@ Fuß LSB</translation>
    </message>
    <message>
        <source>@ Portamento time LSB</source>
        <translation>@ Portamentozeit LSB</translation>
    </message>
    <message>
        <source>@ Data LSB</source>
        <translation>@ Daten LSB</translation>
    </message>
    <message>
        <source>@ Volume LSB</source>
        <translation>@ Lautstärke LSB</translation>
    </message>
    <message>
        <source>@ Balance LSB</source>
        <translation>@ Balance LSB</translation>
    </message>
    <message>
        <source>@ Pan LSB</source>
        <translation>@ Panorama LSB</translation>
    </message>
    <message>
        <source>@ Expression LSB</source>
        <translation>@ Ausdruck LSB</translation>
    </message>
    <message>
        <source>@ Effect 1 LSB</source>
        <translation>@ Effekt 1 LSB</translation>
    </message>
    <message>
        <source>@ Effect 2 LSB</source>
        <translation>@ Effekt 2 LSB</translation>
    </message>
    <message>
        <source>@ General 1 LSB</source>
        <translation>@ Allgemein 1 LSB</translation>
    </message>
    <message>
        <source>@ General 2 LSB</source>
        <translation>@ Allgemein 2 LSB</translation>
    </message>
    <message>
        <source>@ General 3 LSB</source>
        <translation>@ Allgemein 3 LSB</translation>
    </message>
    <message>
        <source>@ General 4 LSB</source>
        <translation>@ Allgemein 4 LSB</translation>
    </message>
    <message>
        <source>@ Damper pedal</source>
        <translation>@ Haltepedal</translation>
    </message>
    <message>
        <source>@ Portamento On/Off</source>
        <translation>@ Portamento an/aus</translation>
    </message>
    <message>
        <source>@ Sostenuto</source>
        <translation>@ Sostenuto</translation>
    </message>
    <message>
        <source>@ Soft pedal</source>
        <translation>@ Leisepedal</translation>
    </message>
    <message>
        <source>@ Legato footswitch</source>
        <translation>@ Legato-Fußschalter</translation>
    </message>
    <message>
        <source>@ Hold 2</source>
        <translation>@ Halten 2</translation>
    </message>
    <message>
        <source>@ Ctrl1 (Variation)</source>
        <translation>@ Regler 1 (Variation)</translation>
    </message>
    <message>
        <source>@ Ctrl2 (Timbre)</source>
        <translation>@ Regler 2 (Klangfarbe)</translation>
    </message>
    <message>
        <source>@ Ctrl3 (Release time)</source>
        <translation>@ Regler 3 (Ausklingzeit)</translation>
    </message>
    <message>
        <source>@ Ctrl4 (Attack time)</source>
        <translation>@ Regler 4 (Einschwingzeit)</translation>
    </message>
    <message>
        <source>@ Ctrl5 (Brightness)</source>
        <translation>@ Regler 5 (Helligkeit)</translation>
    </message>
    <message>
        <source>@ Sound Ctrl 6</source>
        <translation>@ Klangregler 6</translation>
    </message>
    <message>
        <source>@ Sound Ctrl 7</source>
        <translation>@ Klangregler 7</translation>
    </message>
    <message>
        <source>@ Sound Ctrl 8</source>
        <translation>@ Klangregler 8</translation>
    </message>
    <message>
        <source>@ Sound Ctrl 9</source>
        <translation>@ Klangregler 9</translation>
    </message>
    <message>
        <source>@ Sound Ctrl 10</source>
        <translation>@ Klangregler 10</translation>
    </message>
    <message>
        <source>@ General 5</source>
        <translation>@ Allgemein 5</translation>
    </message>
    <message>
        <source>@ General 6</source>
        <translation>@ Allgemein 6</translation>
    </message>
    <message>
        <source>@ General 7</source>
        <translation>@ Allgemein 7</translation>
    </message>
    <message>
        <source>@ General 8</source>
        <translation>@ Allgemein 8</translation>
    </message>
    <message>
        <source>@ Portamento Ctrl</source>
        <translation>@ Portamento-Regler</translation>
    </message>
    <message>
        <source>@ Effects 1 Depth</source>
        <translation>@ Effekttiefe 1</translation>
    </message>
    <message>
        <source>@ Effects 2 Depth</source>
        <translation>@ Effekttiefe 2</translation>
    </message>
    <message>
        <source>@ Effects 3 Depth</source>
        <translation>@ Effekttiefe 3</translation>
    </message>
    <message>
        <source>@ Effects 4 Depth</source>
        <translation>@ Effekttiefe 4</translation>
    </message>
    <message>
        <source>@ Effects 5 Depth</source>
        <translation>@ Effekttiefe 5</translation>
    </message>
    <message>
        <source>@ Data increment</source>
        <translation>@ Daten erhöhen</translation>
    </message>
    <message>
        <source>@ Data decrement</source>
        <translation>@ Daten verringern</translation>
    </message>
    <message>
        <source>@ Non-registered LSB</source>
        <translation>@ Nicht registriert LSB</translation>
    </message>
    <message>
        <source>@ Non-registered MSB</source>
        <translation>@ Nicht registriert MSB</translation>
    </message>
    <message>
        <source>@ Registered LSB</source>
        <translation>@ Registriert LSB</translation>
    </message>
    <message>
        <source>@ Pegistered MSB</source>
        <translation>@ Registriert MSB</translation>
    </message>
    <message>
        <source>~ All Sound Off</source>
        <translation>~ Alle Klänge aus</translation>
    </message>
    <message>
        <source>~ Reset All Contr.</source>
        <translation>~ Alle Regler zurücks.</translation>
    </message>
    <message>
        <source>~ Local Control</source>
        <translation>~ Lokale Steuerung</translation>
    </message>
    <message>
        <source>~ All Notes Off</source>
        <translation>~ Alle Noten aus</translation>
    </message>
    <message>
        <source>~ Omni Mode Off</source>
        <translation>~ Omni-Modus aus</translation>
    </message>
    <message>
        <source>~ Omni Mode On</source>
        <translation>~ Omni-Modus an</translation>
    </message>
    <message>
        <source>~ Mono Mode On</source>
        <translation>~ Mono-Modus an</translation>
    </message>
    <message>
        <source>~ Poly Mode On</source>
        <translation>~ Poly-Modus an</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>P1</source>
        <translation>P1</translation>
    </message>
    <message>
        <source>P2</source>
        <translation>P2</translation>
    </message>
    <message>
        <source>P3</source>
        <translation>P3</translation>
    </message>
    <message>
        <source>P4</source>
        <translation>P4</translation>
    </message>
    <message>
        <source>P5</source>
        <translation>P5</translation>
    </message>
    <message>
        <source>P6</source>
        <translation>P6</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>MSB</source>
        <translation>MSB</translation>
    </message>
    <message>
        <source>LSB</source>
        <translation>LSB</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Anschlagstärke</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Pitch bend</source>
        <translation>Tonhöhenbeugung</translation>
    </message>
    <message>
        <source>Tonality</source>
        <translation>Tongeschlecht</translation>
    </message>
    <message>
        <source>Hr.</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Fr.</source>
        <translation>Bld.</translation>
    </message>
    <message>
        <source>Ff.</source>
        <translation>Tbld.</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>SysEx data</source>
        <translation>SysEx-Daten</translation>
    </message>
    <message>
        <source>Numerator</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Denominator</source>
        <translation>Nenner</translation>
    </message>
    <message>
        <source>MIDI clocks</source>
        <translation>MIDI-Clocks</translation>
    </message>
    <message>
        <source>Notated 32nds</source>
        <translation>Notierte 32stel</translation>
    </message>
    <message>
        <source>Program Preferences</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>User Interface</source>
        <translation>Benutzeroberfläche</translation>
    </message>
    <message>
        <source>Score editing</source>
        <translation>Partiturbearbeitung</translation>
    </message>
    <message>
        <source>Starting program</source>
        <translation>Programmstart</translation>
    </message>
    <message>
        <source>Page Type &amp; Printing</source>
        <translation>Seitentyp &amp; Drucken</translation>
    </message>
    <message>
        <source>Page type default settings</source>
        <translation>Standardeinstellungen des Seitentyps</translation>
    </message>
    <message>
        <source>Units &amp; zoom</source>
        <translation>Einheiten &amp; Zoom</translation>
    </message>
    <message>
        <source>Display units</source>
        <translation>Anzeigeeinheiten</translation>
    </message>
    <message>
        <source>Zoom calibration</source>
        <translation>Zoom-Kalibrierung</translation>
    </message>
    <message>
        <source>Tabulature</source>
        <translation>Tabulatur</translation>
    </message>
    <message>
        <source>Color settings</source>
        <translation>Farbeinstellungen</translation>
    </message>
    <message>
        <source>Score colors</source>
        <translation>Partiturfarben</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Midi</source>
        <translation>MIDI</translation>
    </message>
    <message>
        <source>MIDI Instrument defaults</source>
        <translation>MIDI-Instrumentvorgaben</translation>
    </message>
    <message>
        <source>Channel colors</source>
        <translation>Kanalfarben</translation>
    </message>
    <message>
        <source>Karaoke settings</source>
        <translation>Karaoke-Einstellungen</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Dynamics</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Systems</source>
        <translation>Systeme</translation>
    </message>
    <message>
        <source>Measure numbers</source>
        <translation>Taktnummern</translation>
    </message>
    <message>
        <source>Clefs</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Cross-staff voicing</source>
        <translation>Stimmführung über Notenzeilen</translation>
    </message>
    <message>
        <source>Auto-spacing</source>
        <translation>Automatische Abstände</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Score symbols</source>
        <translation>Partitursymbole</translation>
    </message>
    <message>
        <source>Triplet</source>
        <translation>Triole</translation>
    </message>
    <message>
        <source>Octavas</source>
        <translation>Oktavierungen</translation>
    </message>
    <message>
        <source>Overlap mode</source>
        <translation>Überlappungsmodus</translation>
    </message>
    <message>
        <source>Page numbers</source>
        <translation>Seitenzahlen</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Page units</source>
        <translation>Seiteneinheiten</translation>
    </message>
    <message>
        <source>Please measure the line above and provide its length in the box below.
This will make the score appear on the screen with the same size as on the printed paper.</source>
        <translation>Bitte messen Sie die Linie oben und geben Sie ihre Länge im Feld unten ein.
Dann erscheint die Partitur auf dem Bildschirm in derselben Größe wie auf dem gedruckten Papier.</translation>
    </message>
    <message>
        <source>Default page type</source>
        <translation>Standard-Seitentyp</translation>
    </message>
    <message>
        <source>Default page orientation</source>
        <translation>Standard-Seitenausrichtung</translation>
    </message>
    <message>
        <source>Show active staff</source>
        <translation>Aktive Notenzeile zeigen</translation>
    </message>
    <message>
        <source>Show margins</source>
        <translation>Ränder zeigen</translation>
    </message>
    <message>
        <source>Show Task Window on Start</source>
        <translation>Aufgabenfenster beim Start zeigen</translation>
    </message>
    <message>
        <source>TAB Number Timer (in sec.)</source>
        <translation>TAB-Zifferntimer (in Sek.)</translation>
    </message>
    <message>
        <source>Print note values</source>
        <translation>Notenwerte drucken</translation>
    </message>
    <message>
        <source>Always use ZAZ-TIFF Overlay</source>
        <translation>Immer ZAZ-TIFF-Überlagerung verwenden</translation>
    </message>
    <message>
        <source>Keep Playback Console open</source>
        <translation>Wiedergabekonsole geöffnet lassen</translation>
    </message>
    <message>
        <source>ask for applying changes</source>
        <translation>nach Übernahme der Änderungen fragen</translation>
    </message>
    <message>
        <source>apply changes</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>discard changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>When any 'prev' or 'next' button is selected</source>
        <translation>Wenn eine Schaltfläche „Zurück“ oder „Weiter“ gewählt wird</translation>
    </message>
    <message>
        <source>Show warning when data can be lost</source>
        <translation>Warnung zeigen, wenn Daten verloren gehen können</translation>
    </message>
    <message>
        <source>Channel  1</source>
        <translation>Kanal  1</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Channel  2</source>
        <translation>Kanal  2</translation>
    </message>
    <message>
        <source>Channel  3</source>
        <translation>Kanal  3</translation>
    </message>
    <message>
        <source>Channel  4</source>
        <translation>Kanal  4</translation>
    </message>
    <message>
        <source>Channel  5</source>
        <translation>Kanal  5</translation>
    </message>
    <message>
        <source>Channel  6</source>
        <translation>Kanal  6</translation>
    </message>
    <message>
        <source>Channel  7</source>
        <translation>Kanal  7</translation>
    </message>
    <message>
        <source>Channel  8</source>
        <translation>Kanal  8</translation>
    </message>
    <message>
        <source>Channel  9</source>
        <translation>Kanal  9</translation>
    </message>
    <message>
        <source>Channel 10</source>
        <translation>Kanal 10</translation>
    </message>
    <message>
        <source>Channel 11</source>
        <translation>Kanal 11</translation>
    </message>
    <message>
        <source>Channel 12</source>
        <translation>Kanal 12</translation>
    </message>
    <message>
        <source>Channel 13</source>
        <translation>Kanal 13</translation>
    </message>
    <message>
        <source>Channel 14</source>
        <translation>Kanal 14</translation>
    </message>
    <message>
        <source>Channel 15</source>
        <translation>Kanal 15</translation>
    </message>
    <message>
        <source>Channel 16</source>
        <translation>Kanal 16</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Current lyric</source>
        <translation>Aktueller Liedtext</translation>
    </message>
    <message>
        <source>Lyric text</source>
        <translation>Liedtext</translation>
    </message>
    <message>
        <source>Show dashes and underlines</source>
        <translation>Bindestriche und Unterstriche zeigen</translation>
    </message>
    <message>
        <source>Scroll lyrics</source>
        <translation>Liedtext rollen</translation>
    </message>
    <message>
        <source>Scroll ball</source>
        <translation>Ball rollen</translation>
    </message>
    <message>
        <source>Ball frequency</source>
        <translation>Ballfrequenz</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>Am kleinsten</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Largest</source>
        <translation>Am größten</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Textgröße</translation>
    </message>
    <message>
        <source>Print colors</source>
        <translation>Farben drucken</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Standardfarbe</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>1st voice</source>
        <translation>1. Stimme</translation>
    </message>
    <message>
        <source>2nd voice</source>
        <translation>2. Stimme</translation>
    </message>
    <message>
        <source>3rd voice</source>
        <translation>3. Stimme</translation>
    </message>
    <message>
        <source>4th voice</source>
        <translation>4. Stimme</translation>
    </message>
    <message>
        <source>Hidden symbol</source>
        <translation>Verborgenes Symbol</translation>
    </message>
    <message>
        <source>1st hidden voice</source>
        <translation>1. verborgene Stimme</translation>
    </message>
    <message>
        <source>2nd hidden voice</source>
        <translation>2. verborgene Stimme</translation>
    </message>
    <message>
        <source>Image page background</source>
        <translation>Hintergrund der Bildseite</translation>
    </message>
    <message>
        <source>3rd hidden voice</source>
        <translation>3. verborgene Stimme</translation>
    </message>
    <message>
        <source>4th hidden voice</source>
        <translation>4. verborgene Stimme</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>Highlighted</source>
        <translation>Hervorgehoben</translation>
    </message>
    <message>
        <source>ZAZ page background</source>
        <translation>Hintergrund der ZAZ-Seite</translation>
    </message>
    <message>
        <source>Highlighted Vert. Event</source>
        <translation>Hervorgehobenes vert. Ereignis</translation>
    </message>
    <message>
        <source>Selected measure</source>
        <translation>Ausgewählter Takt</translation>
    </message>
    <message>
        <source>Slurs (Legatos)</source>
        <translation>Bögen (Legato)</translation>
    </message>
    <message>
        <source>Staves per system</source>
        <translation>Notenzeilen pro System</translation>
    </message>
    <message>
        <source>Top staff</source>
        <translation>Oberste Notenzeile</translation>
    </message>
    <message>
        <source>2nd staff</source>
        <translation>2. Notenzeile</translation>
    </message>
    <message>
        <source>3rd staff</source>
        <translation>3. Notenzeile</translation>
    </message>
    <message>
        <source>4th staff</source>
        <translation>4. Notenzeile</translation>
    </message>
    <message>
        <source>1 part / system</source>
        <translation>1 Stimme / System</translation>
    </message>
    <message>
        <source>2 parts / system</source>
        <translation>2 Stimmen / System</translation>
    </message>
    <message>
        <source>3 parts / system</source>
        <translation>3 Stimmen / System</translation>
    </message>
    <message>
        <source>4 parts / system</source>
        <translation>4 Stimmen / System</translation>
    </message>
    <message>
        <source>Beamed</source>
        <translation>Balken</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Rund</translation>
    </message>
    <message>
        <source>Triplet Angle</source>
        <translation>Triolenwinkel</translation>
    </message>
    <message>
        <source>Inside Bracket</source>
        <translation>In der Klammer</translation>
    </message>
    <message>
        <source>Font name:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Size (in %)</source>
        <translation>Größe (in %)</translation>
    </message>
    <message>
        <source>Overlap notes</source>
        <translation>Noten überlappen</translation>
    </message>
    <message>
        <source>Names and abbreviations</source>
        <translation>Namen und Abkürzungen</translation>
    </message>
    <message>
        <source>Names only</source>
        <translation>Nur Namen</translation>
    </message>
    <message>
        <source>Abbreviations only</source>
        <translation>Nur Abkürzungen</translation>
    </message>
    <message>
        <source>Abbreviate only 1st system</source>
        <translation>Nur im 1. System abkürzen</translation>
    </message>
    <message>
        <source>Part numbers</source>
        <translation>Stimmennummern</translation>
    </message>
    <message>
        <source>Don't show</source>
        <translation>Nicht zeigen</translation>
    </message>
    <message>
        <source>Show part names:</source>
        <translation>Stimmennamen zeigen:</translation>
    </message>
    <message>
        <source>Number first measure</source>
        <translation>Ersten Takt nummerieren</translation>
    </message>
    <message>
        <source>Starting number</source>
        <translation>Startnummer</translation>
    </message>
    <message>
        <source>Every staff</source>
        <translation>Jede Notenzeile</translation>
    </message>
    <message>
        <source>Every measure</source>
        <translation>Jeder Takt</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Alle Seiten</translation>
    </message>
    <message>
        <source>Without first page</source>
        <translation>Ohne erste Seite</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Zeigen:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Außen</translation>
    </message>
    <message>
        <source>Horizontal position:</source>
        <translation>Horizontale Position:</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Vertical position:</source>
        <translation>Vertikale Position:</translation>
    </message>
    <message>
        <source>Show and Print</source>
        <translation>Zeigen und drucken</translation>
    </message>
    <message>
        <source>Lyric Appearance</source>
        <translation>Darstellung des Liedtexts</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Durchgezogen</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>Gepunktet</translation>
    </message>
    <message>
        <source>Line style:</source>
        <translation>Linienart:</translation>
    </message>
    <message>
        <source>Display Rhythmic Errors</source>
        <translation>Rhythmusfehler anzeigen</translation>
    </message>
    <message>
        <source>in all systems.</source>
        <translation>in allen Systemen.</translation>
    </message>
    <message>
        <source>in first system only.</source>
        <translation>nur im ersten System.</translation>
    </message>
    <message>
        <source>Show clefs</source>
        <translation>Schlüssel zeigen</translation>
    </message>
    <message>
        <source>Set beginning page number:</source>
        <translation>Erste Seitenzahl festlegen:</translation>
    </message>
    <message>
        <source>Constrain measure widths</source>
        <translation>Taktbreiten begrenzen</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Long View</source>
        <translation>Lange Ansicht</translation>
    </message>
    <message>
        <source>View TIFF and ZAZ</source>
        <translation>TIFF und ZAZ zeigen</translation>
    </message>
    <message>
        <source>View TIFF only</source>
        <translation>Nur TIFF zeigen</translation>
    </message>
    <message>
        <source>View ZAZ only</source>
        <translation>Nur ZAZ zeigen</translation>
    </message>
    <message>
        <source>Document Preferences</source>
        <translation>Dokumenteinstellungen</translation>
    </message>
    <message>
        <source>Text symbols</source>
        <translation>Textsymbole</translation>
    </message>
    <message>
        <source>Chord symbols</source>
        <translation>Akkordsymbole</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Chord name</source>
        <translation>Akkordname</translation>
    </message>
    <message>
        <source>Time Signature</source>
        <translation>Taktart</translation>
    </message>
    <message>
        <source>Swing</source>
        <translation>Swing</translation>
    </message>
    <message>
        <source>Randomizer</source>
        <translation>Zufallsgenerator</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Chord name and fretboard</source>
        <translation>Akkordname und Griffbild</translation>
    </message>
    <message>
        <source>Fretboard only</source>
        <translation>Nur Griffbild</translation>
    </message>
    <message>
        <source>Chord name only</source>
        <translation>Nur Akkordname</translation>
    </message>
    <message>
        <source>From global properties</source>
        <translation>Aus den globalen Einstellungen</translation>
    </message>
    <message>
        <source>Chord Symbol Appearance:</source>
        <translation>Darstellung der Akkordsymbole:</translation>
    </message>
    <message>
        <source>Long tonality chord names</source>
        <translation>Lange Tonart-Akkordnamen</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Guitar chords scale (in %)</source>
        <translation>Gitarrenakkorde skalieren (in %)</translation>
    </message>
    <message>
        <source>Multimeasure rests</source>
        <translation>Mehrtaktpausen</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Tuplets</source>
        <translation>N-tolen</translation>
    </message>
    <message>
        <source>Coda markings</source>
        <translation>Coda-Zeichen</translation>
    </message>
    <message>
        <source>Text styles</source>
        <translation>Textstile</translation>
    </message>
    <message>
        <source>Lock to Time Signature</source>
        <translation>An Taktart binden</translation>
    </message>
    <message>
        <source>Play all measures as written</source>
        <translation>Alle Takte wie notiert spielen</translation>
    </message>
    <message>
        <source>Lock to Time Signature:</source>
        <translation>An Taktart binden:</translation>
    </message>
    <message>
        <source>Swing pairs of beamed notes</source>
        <translation>Paare gebalkter Noten swingen</translation>
    </message>
    <message>
        <source>Modify start time and velocity randomly</source>
        <translation>Startzeit und Anschlagstärke zufällig ändern</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation>Anschlagstärke:</translation>
    </message>
    <message>
        <source>NoteOff</source>
        <translation>Notenende</translation>
    </message>
    <message>
        <source>NoteDuration</source>
        <translation>Notendauer</translation>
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
    <name>PropertiesColorPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Score colors</source>
        <translation>Partiturfarben</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Standardfarbe</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>1st hidden voice</source>
        <translation>1. verborgene Stimme</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>2nd hidden voice</source>
        <translation>2. verborgene Stimme</translation>
    </message>
    <message>
        <source>1st voice</source>
        <translation>1. Stimme</translation>
    </message>
    <message>
        <source>3rd hidden voice</source>
        <translation>3. verborgene Stimme</translation>
    </message>
    <message>
        <source>2nd voice</source>
        <translation>2. Stimme</translation>
    </message>
    <message>
        <source>4th hidden voice</source>
        <translation>4. verborgene Stimme</translation>
    </message>
    <message>
        <source>3rd voice</source>
        <translation>3. Stimme</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>4th voice</source>
        <translation>4. Stimme</translation>
    </message>
    <message>
        <source>Selected measure</source>
        <translation>Ausgewählter Takt</translation>
    </message>
    <message>
        <source>Hidden symbol</source>
        <translation>Verborgenes Symbol</translation>
    </message>
    <message>
        <source>Highlighted</source>
        <translation>Hervorgehoben</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>Highlighted Vert. Event</source>
        <translation>Hervorgehobenes vert. Ereignis</translation>
    </message>
    <message>
        <source>Slurs (Legatos)</source>
        <translation>Bögen (Legato)</translation>
    </message>
    <message>
        <source>ZAZ page background</source>
        <translation>ZAZ-Seitenhintergrund</translation>
    </message>
    <message>
        <source>Image page background</source>
        <translation>Bildseitenhintergrund</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print colors</source>
        <translation>Farben drucken</translation>
    </message>
</context>
<context>
    <name>PropertiesDisplayPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Display units</source>
        <translation>Anzeigeeinheiten</translation>
    </message>
    <message>
        <source>Page units</source>
        <translation>Seiteneinheiten</translation>
    </message>
    <message>
        <source>Zoom calibration</source>
        <translation>Zoom-Kalibrierung</translation>
    </message>
    <message>
        <source>Please measure the line above and provide its length in the box below.</source>
        <translation>Bitte messen Sie die Linie oben und geben Sie ihre Länge im Feld unten ein.</translation>
    </message>
    <message>
        <source>This will make the score appear on the screen with the same size as on the printed paper</source>
        <translation>Dann erscheint die Partitur auf dem Bildschirm in derselben Größe wie auf dem gedruckten Papier</translation>
    </message>
</context>
<context>
    <name>PropertiesDynamicsPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Hairpins</source>
        <translation>Gabeln</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Crescendo</source>
        <translation>Crescendo</translation>
    </message>
    <message>
        <source>Decrescendo</source>
        <translation>Decrescendo</translation>
    </message>
    <message>
        <source>Dynamics Marks</source>
        <translation>Dynamikzeichen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>PropertiesKaraokePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>In light mode</source>
        <translation>Im hellen Modus</translation>
    </message>
    <message>
        <source>In dark mode</source>
        <translation>Im dunklen Modus</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Current lyrics</source>
        <translation>Aktueller Liedtext</translation>
    </message>
    <message>
        <source>Lyric text</source>
        <translation>Liedtext</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Show dashes and underlines</source>
        <translation>Bindestriche und Unterstriche zeigen</translation>
    </message>
    <message>
        <source>Ball frequency</source>
        <translation>Ballfrequenz</translation>
    </message>
    <message>
        <source>Scroll lyrics</source>
        <translation>Liedtext rollen</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Textgröße</translation>
    </message>
    <message>
        <source>Scroll ball</source>
        <translation>Ball rollen</translation>
    </message>
</context>
<context>
    <name>PropertiesMidiPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>MIDI Instrument defaults</source>
        <translation>MIDI-Standardinstrumente</translation>
    </message>
    <message>
        <source>Staves per system</source>
        <translation>Notenzeilen je System</translation>
    </message>
    <message>
        <source>Top staff</source>
        <translation>Oberste Notenzeile</translation>
    </message>
    <message>
        <source>2nd staff</source>
        <translation>2. Notenzeile</translation>
    </message>
    <message>
        <source>3rd staff</source>
        <translation>3. Notenzeile</translation>
    </message>
    <message>
        <source>4th staff</source>
        <translation>4. Notenzeile</translation>
    </message>
    <message>
        <source>1 part / system</source>
        <translation>1 Stimme / System</translation>
    </message>
    <message>
        <source>2 parts / system</source>
        <translation>2 Stimmen / System</translation>
    </message>
    <message>
        <source>3 parts / system</source>
        <translation>3 Stimmen / System</translation>
    </message>
    <message>
        <source>4 parts / system</source>
        <translation>4 Stimmen / System</translation>
    </message>
    <message>
        <source>Channel colors</source>
        <translation>Kanalfarben</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>Kanal 1</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Channel 9</source>
        <translation>Kanal 9</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Kanal 2</translation>
    </message>
    <message>
        <source>Channel 10</source>
        <translation>Kanal 10</translation>
    </message>
    <message>
        <source>Channel 3</source>
        <translation>Kanal 3</translation>
    </message>
    <message>
        <source>Channel 11</source>
        <translation>Kanal 11</translation>
    </message>
    <message>
        <source>Channel 4</source>
        <translation>Kanal 4</translation>
    </message>
    <message>
        <source>Channel 12</source>
        <translation>Kanal 12</translation>
    </message>
    <message>
        <source>Channel 5</source>
        <translation>Kanal 5</translation>
    </message>
    <message>
        <source>Channel 13</source>
        <translation>Kanal 13</translation>
    </message>
    <message>
        <source>Channel 6</source>
        <translation>Kanal 6</translation>
    </message>
    <message>
        <source>Channel 14</source>
        <translation>Kanal 14</translation>
    </message>
    <message>
        <source>Channel 7</source>
        <translation>Kanal 7</translation>
    </message>
    <message>
        <source>Channel 15</source>
        <translation>Kanal 15</translation>
    </message>
    <message>
        <source>Channel 8</source>
        <translation>Kanal 8</translation>
    </message>
    <message>
        <source>Channel 16</source>
        <translation>Kanal 16</translation>
    </message>
</context>
<context>
    <name>PropertiesPageTypePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Page type default settings</source>
        <translation>Standardeinstellungen des Seitentyps</translation>
    </message>
    <message>
        <source>Default page type</source>
        <translation>Standard-Seitentyp</translation>
    </message>
    <message>
        <source>Default page orientation</source>
        <translation>Standard-Seitenausrichtung</translation>
    </message>
    <message>
        <source>Printing and MusicXML output</source>
        <translation>Druck und MusicXML-Ausgabe</translation>
    </message>
    <message>
        <source>Center music on page</source>
        <translation>Noten auf der Seite zentrieren</translation>
    </message>
</context>
<context>
    <name>PropertiesTabulaturePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Tabulature</source>
        <translation>Tabulatur</translation>
    </message>
    <message>
        <source>Print note values</source>
        <translation>Notenwerte drucken</translation>
    </message>
    <message>
        <source>TAB Number Timer (in sec.)</source>
        <translation>TAB-Zahlen-Timer (in Sek.)</translation>
    </message>
</context>
<context>
    <name>PropertiesUIPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Keep Playback Console open</source>
        <translation>Wiedergabekonsole geöffnet lassen</translation>
    </message>
    <message>
        <source>Do not open floating Mini Console after new file is created</source>
        <translation>Schwebende Mini-Konsole nach dem Anlegen einer neuen Datei nicht öffnen</translation>
    </message>
    <message>
        <source>Score editing</source>
        <translation>Partiturbearbeitung</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>Ansichtsmodus</translation>
    </message>
    <message>
        <source>View pane</source>
        <translation>Ansichtsbereich</translation>
    </message>
    <message>
        <source>Show active staff</source>
        <translation>Aktive Notenzeile zeigen</translation>
    </message>
    <message>
        <source>Show margins</source>
        <translation>Ränder zeigen</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Überlagerung</translation>
    </message>
    <message>
        <source>Suppress auto-open of Symbol Selector</source>
        <translation>Automatisches Öffnen der Symbolauswahl unterdrücken</translation>
    </message>
    <message>
        <source>Starting program</source>
        <translation>Programmstart</translation>
    </message>
    <message>
        <source>Show Task Window on Start</source>
        <translation>Aufgabenfenster beim Start zeigen</translation>
    </message>
    <message>
        <source>Recognition</source>
        <translation>Erkennung</translation>
    </message>
    <message>
        <source>Show summary after recognition</source>
        <translation>Zusammenfassung nach der Erkennung zeigen</translation>
    </message>
    <message>
        <source>Show 'Save as' dialog after recognition</source>
        <translation>Dialog 'Speichern unter' nach der Erkennung zeigen</translation>
    </message>
    <message>
        <source>Launch Unify Score after Recognition</source>
        <translation>Partitur vereinheitlichen nach der Erkennung starten</translation>
    </message>
    <message>
        <source>Recognize Tab and Percussion (Default)</source>
        <translation>Tabulatur und Schlagzeug erkennen (Standard)</translation>
    </message>
    <message>
        <source>Show chord names only (no frets)</source>
        <translation>Nur Akkordnamen zeigen (keine Bünde)</translation>
    </message>
</context>
<context>
    <name>PropertiesAutosavePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Save rule</source>
        <translation>Speicherregel</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>actions</source>
        <translation>Aktionen</translation>
    </message>
</context>
<context>
    <name>PropertiesChordSymbolsPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Chord Symbol Appearance:</source>
        <translation>Darstellung der Akkordsymbole:</translation>
    </message>
    <message>
        <source>Long tonality chord names</source>
        <translation>Lange Tonartnamen der Akkorde</translation>
    </message>
    <message>
        <source>Guitar chords scale (in %)</source>
        <translation>Skalierung der Gitarrenakkorde (in %)</translation>
    </message>
    <message>
        <source>Chord name</source>
        <translation>Akkordname</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Size (in %)</source>
        <translation>Größe (in %)</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>PropertiesMP3ExportPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>MP3 Export</source>
        <translation>MP3-Export</translation>
    </message>
    <message>
        <source>Channeling</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Joint stereo</source>
        <translation>Joint Stereo</translation>
    </message>
    <message>
        <source>192 kbit/s</source>
        <translation>192 kbit/s</translation>
    </message>
    <message>
        <source>224 kbit/s</source>
        <translation>224 kbit/s</translation>
    </message>
    <message>
        <source>256 kbit/s</source>
        <translation>256 kbit/s</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
</context>
<context>
    <name>PropertiesNotificationsPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>System Manager and Part Linking</source>
        <translation>System-Manager und Stimmenverknüpfung</translation>
    </message>
    <message>
        <source>When any &apos;prev&apos;or &apos;next&apos; button is selected</source>
        <translation>Wenn eine Schaltfläche &apos;Zurück&apos; oder &apos;Weiter&apos; gewählt wird</translation>
    </message>
    <message>
        <source>Show warning when data can be lost</source>
        <translation>Warnen, wenn Daten verloren gehen können</translation>
    </message>
    <message>
        <source>Score Editing</source>
        <translation>Partiturbearbeitung</translation>
    </message>
    <message>
        <source>Show paste options dialog before pasting</source>
        <translation>Vor dem Einfügen die Einfügeoptionen zeigen</translation>
    </message>
    <message>
        <source>Show notification for hidden symbols</source>
        <translation>Hinweis für ausgeblendete Symbole anzeigen</translation>
    </message>
    <message>
        <source>Notify if changing staff properties will cause losing data</source>
        <translation>Hinweisen, wenn das Ändern von Notenzeileneigenschaften Daten verliert</translation>
    </message>
    <message>
        <source>Midi writing</source>
        <translation>MIDI schreiben</translation>
    </message>
    <message>
        <source>Write midi</source>
        <translation>MIDI schreiben</translation>
    </message>
    <message>
        <source>Ask about midi writing format</source>
        <translation>Nach dem MIDI-Schreibformat fragen</translation>
    </message>
    <message>
        <source>Score structure</source>
        <translation>Partiturstruktur</translation>
    </message>
    <message>
        <source>Warn while trying to move voice from one part to another</source>
        <translation>Warnen beim Verschieben einer Stimme in eine andere Stimme</translation>
    </message>
</context>
<context>
    <name>PropertiesPageNumPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Page numbers</source>
        <translation>Seitenzahlen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Horizontal position</source>
        <translation>Horizontale Position</translation>
    </message>
    <message>
        <source>Vertical position</source>
        <translation>Vertikale Position</translation>
    </message>
    <message>
        <source>Set beginning page number</source>
        <translation>Erste Seitenzahl festlegen</translation>
    </message>
</context>
<context>
    <name>PropertiesPlaybackPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Time Signature</source>
        <translation>Taktart</translation>
    </message>
    <message>
        <source>Lock to Time Signature:</source>
        <translation>An Taktart binden:</translation>
    </message>
    <message>
        <source>Swing</source>
        <translation>Swing</translation>
    </message>
    <message>
        <source>Swing pairs of beamed notes</source>
        <translation>Paare gebalkter Noten swingen</translation>
    </message>
    <message>
        <source>Randomizer</source>
        <translation>Zufallsgenerator</translation>
    </message>
    <message>
        <source>Modify start time and velocity randomly</source>
        <translation>Startzeit und Anschlagstärke zufällig verändern</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>5%</source>
        <translation>5 %</translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation>Anschlagstärke:</translation>
    </message>
    <message>
        <source>15%</source>
        <translation>15 %</translation>
    </message>
    <message>
        <source>Dynamics</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Apply all dynamics to Active Staffline only</source>
        <translation>Alle Dynamikzeichen nur auf die aktive Notenzeile anwenden</translation>
    </message>
</context>
<context>
    <name>PropertiesScanningPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Scanning</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Select Scanner Driver</source>
        <translation>Scannertreiber wählen</translation>
    </message>
</context>
<context>
    <name>PropertiesScorePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Triplet</source>
        <translation>Triole</translation>
    </message>
    <message>
        <source>Triplet Angle</source>
        <translation>Triolenklammer</translation>
    </message>
    <message>
        <source>Inside Bracket</source>
        <translation>In der Klammer</translation>
    </message>
    <message>
        <source>Octavas</source>
        <translation>Oktavierungen</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Size (in %)</source>
        <translation>Größe (in %)</translation>
    </message>
    <message>
        <source>Overlap mode</source>
        <translation>Überlappung</translation>
    </message>
    <message>
        <source>Overlap notes</source>
        <translation>Noten überlappen</translation>
    </message>
</context>
<context>
    <name>PropertiesSystemPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Part names</source>
        <translation>Stimmennamen</translation>
    </message>
    <message>
        <source>Show part names:</source>
        <translation>Stimmennamen anzeigen:</translation>
    </message>
    <message>
        <source>Measure numbers</source>
        <translation>Taktnummern</translation>
    </message>
    <message>
        <source>Number first measure</source>
        <translation>Ersten Takt nummerieren</translation>
    </message>
    <message>
        <source>Starting number</source>
        <translation>Startnummer</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Clefs</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Show clefs</source>
        <translation>Schlüssel anzeigen</translation>
    </message>
    <message>
        <source>Lyric</source>
        <translation>Liedtext</translation>
    </message>
    <message>
        <source>Lyric Appearance</source>
        <translation>Darstellung des Liedtexts</translation>
    </message>
    <message>
        <source>Cross-staff voicing</source>
        <translation>Stimmführung über Systeme</translation>
    </message>
    <message>
        <source>Line style</source>
        <translation>Linienstil</translation>
    </message>
    <message>
        <source>Auto-spacing</source>
        <translation>Automatischer Abstand</translation>
    </message>
    <message>
        <source>Constrain measure widths</source>
        <translation>Taktbreiten begrenzen</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Minimize reformating</source>
        <translation>Neuformatierung minimieren</translation>
    </message>
    <message>
        <source>Display Rhythmic Errors</source>
        <translation>Rhythmusfehler anzeigen</translation>
    </message>
    <message>
        <source>Suggest Auto-tuplets</source>
        <translation>Automatische N-olen vorschlagen</translation>
    </message>
</context>
<context>
    <name>PropertiesTextSymbolsPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Text symbols</source>
        <translation>Textsymbole</translation>
    </message>
    <message>
        <source>Font name:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Size (in %)</source>
        <translation>Größe (in %)</translation>
    </message>
    <message>
        <source>Multimeasure rests</source>
        <translation>Mehrtaktpausen</translation>
    </message>
    <message>
        <source>Tuplets</source>
        <translation>N-olen</translation>
    </message>
    <message>
        <source>Dynamics</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Coda markings</source>
        <translation>Coda-Zeichen</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>Measure numbers</source>
        <translation>Taktnummern</translation>
    </message>
    <message>
        <source>Text styles</source>
        <translation>Textstile</translation>
    </message>
</context>
<context>
    <name>PropertiesZaz2PdfPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>ZAZ to PDF conversion</source>
        <translation>Umwandlung von ZAZ in PDF</translation>
    </message>
    <message>
        <source>Drive for &apos;Save as PDF&apos; option</source>
        <translation>Treiber für die Option &apos;Als PDF speichern&apos;</translation>
    </message>
    <message>
        <source>Printer name for &apos;other&apos;</source>
        <translation>Druckername für &apos;Andere&apos;</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Click here to install CutePDF</source>
        <translation>Hier klicken, um CutePDF zu installieren</translation>
    </message>
    <message>
        <source>Click here to install PDF995</source>
        <translation>Hier klicken, um PDF995 zu installieren</translation>
    </message>
    <message>
        <source>Click here to install PDFCreator</source>
        <translation>Hier klicken, um PDFCreator zu installieren</translation>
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
    <name>CAddEmptyPagesDlg</name>
    <message>
        <source>Add empty pages</source>
        <translation>Leere Seiten hinzufügen</translation>
    </message>
    <message>
        <source>Number of measures per system</source>
        <translation>Anzahl der Takte pro System</translation>
    </message>
    <message>
        <source>Number of systems</source>
        <translation>Anzahl der Systeme</translation>
    </message>
</context>
<context>
    <name>CDialogDocumentPageSetup</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Available Letter (8.5 x 11in.) Layouts</source>
        <translation>Verfügbare Layouts für Letter (8.5 x 11 Zoll)</translation>
    </message>
    <message>
        <source>Center Page</source>
        <translation>Mittlere Seite</translation>
    </message>
    <message>
        <source>Document Page Setup</source>
        <translation>Seiteneinrichtung des Dokuments</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>Format Score</source>
        <translation>Partitur formatieren</translation>
    </message>
    <message>
        <source>Front Page</source>
        <translation>Titelseite</translation>
    </message>
    <message>
        <source>Left Page</source>
        <translation>Linke Seite</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Seitenlayout</translation>
    </message>
    <message>
        <source>Page Margins</source>
        <translation>Seitenränder</translation>
    </message>
    <message>
        <source>Page Orientation</source>
        <translation>Seitenausrichtung</translation>
    </message>
    <message>
        <source>Page Types</source>
        <translation>Seitentypen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Right Page</source>
        <translation>Rechte Seite</translation>
    </message>
    <message>
        <source>Set these settings in all score-parts</source>
        <translation>Diese Einstellungen in allen Partiturstimmen setzen</translation>
    </message>
</context>
<context>
    <name>CPageTemplateSettings</name>
    <message>
        <source>A4 (210 x 297 mm)</source>
        <translation>A4 (210 x 297 mm)</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Legal (8.5 x 14 in.)</source>
        <translation>Legal (8.5 x 14 Zoll)</translation>
    </message>
    <message>
        <source>Letter (8.5 x 11 in.)</source>
        <translation>Letter (8.5 x 11 Zoll)</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>Neues Layout</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Page Height:</source>
        <translation>Seitenhöhe:</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Seitenlayout</translation>
    </message>
    <message>
        <source>Page Margins</source>
        <translation>Seitenränder</translation>
    </message>
    <message>
        <source>Page Width:</source>
        <translation>Seitenbreite:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Type of Page:</source>
        <translation>Seitentyp:</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
</context>
<context>
    <name>CFirstPageDlg</name>
    <message>
        <source>Composer</source>
        <translation>Komponist</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopfzeile</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>Name der Partiturstimme</translation>
    </message>
    <message>
        <source>Set Color...</source>
        <translation>Farbe festlegen...</translation>
    </message>
    <message>
        <source>Set Font...</source>
        <translation>Schrift festlegen...</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
</context>
<context>
    <name>CFormatScoreDlg</name>
    <message>
        <source>Apply punctuation</source>
        <translation>Interpunktion anwenden</translation>
    </message>
    <message>
        <source>Below staff:</source>
        <translation>Unter dem Notensystem:</translation>
    </message>
    <message>
        <source>Between systems:</source>
        <translation>Zwischen Systemen:</translation>
    </message>
    <message>
        <source>Find Optimal</source>
        <translation>Optimum finden</translation>
    </message>
    <message>
        <source>Fit to page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>Format Score</source>
        <translation>Partitur formatieren</translation>
    </message>
    <message>
        <source>Indent of first system:</source>
        <translation>Einzug des ersten Systems:</translation>
    </message>
    <message>
        <source>Open Page Setup</source>
        <translation>Seite einrichten öffnen</translation>
    </message>
    <message>
        <source>Over staff:</source>
        <translation>Über dem Notensystem:</translation>
    </message>
    <message>
        <source>Scale entire score</source>
        <translation>Ganze Partitur skalieren</translation>
    </message>
    <message>
        <source>Set num of measures per system to</source>
        <translation>Anzahl der Takte pro System setzen auf</translation>
    </message>
    <message>
        <source>Setup indents</source>
        <translation>Einzüge einrichten</translation>
    </message>
    <message>
        <source>Setup spacing</source>
        <translation>Abstände einrichten</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
</context>
<context>
    <name>CDynaChunkPropDlg</name>
    <message>
        <source>(leave empty for default)</source>
        <translation>(leer lassen für den Standard)</translation>
    </message>
    <message>
        <source>Apply these settings for all future files?</source>
        <translation>Diese Einstellungen für alle künftigen Dateien übernehmen?</translation>
    </message>
    <message>
        <source>Back to default</source>
        <translation>Zurück zum Standard</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Reset Defaults</source>
        <translation>Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Uncommon name:</source>
        <translation>Eigener Name:</translation>
    </message>
</context>
<context>
    <name>CArpeggioPropDlg</name>
    <message>
        <source>Apply these settings for all future files?</source>
        <translation>Diese Einstellungen für alle künftigen Dateien übernehmen?</translation>
    </message>
    <message>
        <source>Apply these settings to all arpeggios</source>
        <translation>Diese Einstellungen auf alle Arpeggien anwenden</translation>
    </message>
    <message>
        <source>Arpeggio properties</source>
        <translation>Arpeggio-Eigenschaften</translation>
    </message>
    <message>
        <source>Back to default</source>
        <translation>Zurück zum Standard</translation>
    </message>
    <message>
        <source>Don&apos;t play
arpeggio</source>
        <translation>Arpeggio nicht
spielen</translation>
    </message>
    <message>
        <source>Full duration
arpeggio</source>
        <translation>Arpeggio über die
ganze Dauer</translation>
    </message>
    <message>
        <source>Half duration
arpeggio</source>
        <translation>Arpeggio über die
halbe Dauer</translation>
    </message>
    <message>
        <source>Reset Defaults</source>
        <translation>Standardwerte zurücksetzen</translation>
    </message>
</context>
<context>
    <name>CExpressionDlg</name>
    <message>
        <source>Definition</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
</context>
<context>
    <name>CTimeSignaturePropertiesDlg</name>
    <message>
        <source>Denominator:</source>
        <translation>Nenner:</translation>
    </message>
    <message>
        <source>Don&apos;t show signature change at the end of system.</source>
        <translation>Taktartwechsel am Ende des Systems nicht anzeigen.</translation>
    </message>
    <message>
        <source>Numerator:</source>
        <translation>Zähler:</translation>
    </message>
    <message>
        <source>Time Signature Properties</source>
        <translation>Taktart-Eigenschaften</translation>
    </message>
</context>
<context>
    <name>CTupletPropertiesDlg</name>
    <message>
        <source>All subsequent symbols</source>
        <translation>Alle folgenden Symbole</translation>
    </message>
    <message>
        <source>All symbols</source>
        <translation>Alle Symbole</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>In the time of:</source>
        <translation>In der Zeit von:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Zahl:</translation>
    </message>
    <message>
        <source>Numbers:</source>
        <translation>Zahlen:</translation>
    </message>
    <message>
        <source>Show one number</source>
        <translation>Eine Zahl anzeigen</translation>
    </message>
    <message>
        <source>This symbol</source>
        <translation>Dieses Symbol</translation>
    </message>
    <message>
        <source>Tuplet Properties</source>
        <translation>N-tolen-Eigenschaften</translation>
    </message>
    <message>
        <source>Visibility:</source>
        <translation>Sichtbarkeit:</translation>
    </message>
</context>
<context>
    <name>CTrillPropDlg</name>
    <message>
        <source>Apply to all trills</source>
        <translation>Auf alle Triller anwenden</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Als Standard speichern</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Trill Properties</source>
        <translation>Triller-Eigenschaften</translation>
    </message>
</context>
<context>
    <name>CTempoDlg</name>
    <message>
        <source>128th</source>
        <translation>128tel</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16tel</translation>
    </message>
    <message>
        <source>32nd</source>
        <translation>32stel</translation>
    </message>
    <message>
        <source>64th</source>
        <translation>64tel</translation>
    </message>
    <message>
        <source>Beat:</source>
        <translation>Schlag:</translation>
    </message>
    <message>
        <source>Beats per minute:</source>
        <translation>Schläge pro Minute:</translation>
    </message>
    <message>
        <source>Breve</source>
        <translation>Brevis</translation>
    </message>
    <message>
        <source>Dots:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Eighth</source>
        <translation>Achtel</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Halbe</translation>
    </message>
    <message>
        <source>Metronome Mark</source>
        <translation>Metronomangabe</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>Viertel</translation>
    </message>
    <message>
        <source>Whole</source>
        <translation>Ganze</translation>
    </message>
</context>
<context>
    <name>CStemPropDlg</name>
    <message>
        <source>128th</source>
        <translation>128tel</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16tel</translation>
    </message>
    <message>
        <source>32nd</source>
        <translation>32stel</translation>
    </message>
    <message>
        <source>64th</source>
        <translation>64tel</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Apply to all similar note values</source>
        <translation>Auf alle gleichen Notenwerte anwenden</translation>
    </message>
    <message>
        <source>Apply to selected notes</source>
        <translation>Auf ausgewählte Noten anwenden</translation>
    </message>
    <message>
        <source>Breve</source>
        <translation>Brevis</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Default half-beam direction:</source>
        <translation>Standardrichtung des Halbbalkens:</translation>
    </message>
    <message>
        <source>Dots:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Down:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Eighth</source>
        <translation>Achtel</translation>
    </message>
    <message>
        <source>Empty Diamond</source>
        <translation>Leere Raute</translation>
    </message>
    <message>
        <source>Empty Triangle</source>
        <translation>Leeres Dreieck</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Full Diamond</source>
        <translation>Volle Raute</translation>
    </message>
    <message>
        <source>Full triangle</source>
        <translation>Volles Dreieck</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Halbe</translation>
    </message>
    <message>
        <source>Left beam</source>
        <translation>Linker Balken</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Auflösungszeichen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Note head type:</source>
        <translation>Notenkopftyp:</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>Viertel</translation>
    </message>
    <message>
        <source>Right beam</source>
        <translation>Rechter Balken</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Als Standard speichern</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Up:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Whole</source>
        <translation>Ganze</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>CKeySignaturePropertiesDlg</name>
    <message>
        <source>Don&apos;t show key change at the end of staff.</source>
        <translation>Tonartwechsel am Ende des Notensystems nicht anzeigen.</translation>
    </message>
    <message>
        <source>Key Signature properties</source>
        <translation>Tonart-Eigenschaften</translation>
    </message>
    <message>
        <source>Signature type:</source>
        <translation>Vorzeichnung:</translation>
    </message>
</context>
<context>
    <name>CBarlinePropertiesDlg</name>
    <message>
        <source>(number of beats in measure)</source>
        <translation>(Anzahl der Schläge im Takt)</translation>
    </message>
    <message>
        <source>2 (Default)</source>
        <translation>2 (Standard)</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Aktionen:</translation>
    </message>
    <message>
        <source>As written</source>
        <translation>Wie notiert</translation>
    </message>
    <message>
        <source>Break page at this barline</source>
        <translation>Seitenumbruch an diesem Taktstrich</translation>
    </message>
    <message>
        <source>Current Time Signature</source>
        <translation>Aktuelle Taktart</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Make invisible</source>
        <translation>Unsichtbar machen</translation>
    </message>
    <message>
        <source>Measure Properties</source>
        <translation>Takteigenschaften</translation>
    </message>
    <message>
        <source>Never break system at this barline</source>
        <translation>An diesem Taktstrich nie das System umbrechen</translation>
    </message>
    <message>
        <source>Page layout:</source>
        <translation>Seitenlayout:</translation>
    </message>
    <message>
        <source>Playback:</source>
        <translation>Wiedergabe:</translation>
    </message>
    <message>
        <source>Properties:</source>
        <translation>Eigenschaften:</translation>
    </message>
    <message>
        <source>Repeat Section:</source>
        <translation>Wiederholter Abschnitt:</translation>
    </message>
    <message>
        <source>Split Systems</source>
        <translation>Systeme teilen</translation>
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
    <name>CMacNativeScanDialog</name>
    <message>
        <source>Scan Dialog</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Number of pages scanned:</source>
        <translation>Gescannte Seiten:</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Apple Image Capture Settings</source>
        <translation>Einstellungen für Apple Digitale Bilder</translation>
    </message>
    <message>
        <source>To properly scan your music, follow these steps.
NOTE: Once set, these settings will be remembered.

Choose these settings:

Scan mode: Flatbed
Kind: Black &amp; White
Resolution: 300 dpi
Format: PDF
Combine into single document = ON
Image Correction: None</source>
        <translation>Damit Ihre Noten richtig gescannt werden, gehen Sie so vor.
HINWEIS: Einmal gesetzt, bleiben diese Einstellungen erhalten.

Wählen Sie diese Einstellungen:

Scanmodus: Flachbett
Art: Schwarzweiß
Auflösung: 300 dpi
Format: PDF
In einem Dokument zusammenfassen = EIN
Bildkorrektur: Keine</translation>
    </message>
    <message>
        <source>Do not show this window again.</source>
        <translation>Dieses Fenster nicht mehr anzeigen.</translation>
    </message>
    <message>
        <source>Scanned image is not valid.
Try to scan again</source>
        <translation>Das gescannte Bild ist ungültig.
Bitte scannen Sie erneut</translation>
    </message>
</context>
<context>
    <name>CSelectScannerDlg</name>
    <message>
        <source>Select Scanner</source>
        <translation>Scanner wählen</translation>
    </message>
    <message>
        <source>You may use the scanning software that came with your scanner or Apple&apos;s Image Capture app. Scan at 300 to 400 dpi and in grayscale (In Image Capture, look for &quot;Kind&quot; and select &quot;Black &amp; White). Save pages to &quot;PDF&quot;.</source>
        <translation>Sie können die Scan-Software Ihres Scanners oder Apples Programm „Digitale Bilder“ verwenden. Scannen Sie mit 300 bis 400 dpi in Graustufen (in „Digitale Bilder“ unter „Art“ „Schwarzweiß“ wählen). Sichern Sie die Seiten als „PDF“.</translation>
    </message>
    <message>
        <source>Always use Image Capture</source>
        <translation>Immer „Digitale Bilder“ verwenden</translation>
    </message>
    <message>
        <source>Always use your scanner&apos;s software</source>
        <translation>Immer die Software des Scanners verwenden</translation>
    </message>
    <message>
        <source>Save these choices and don&apos;t open again.</source>
        <translation>Diese Auswahl sichern und nicht mehr öffnen.</translation>
    </message>
</context>
<context>
    <name>CAssociateDlg</name>
    <message>
        <source>Associate Image Files</source>
        <translation>Bilddateien zuordnen</translation>
    </message>
    <message>
        <source>Select ZAZ page to associate:</source>
        <translation>ZAZ-Seite zum Zuordnen wählen:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>ZAZ</source>
        <translation>ZAZ</translation>
    </message>
    <message>
        <source>Associated Image</source>
        <translation>Zugeordnetes Bild</translation>
    </message>
    <message>
        <source>Select image page to associate:</source>
        <translation>Bildseite zum Zuordnen wählen:</translation>
    </message>
    <message>
        <source>Associate</source>
        <translation>Zuordnen</translation>
    </message>
    <message>
        <source>Load Image -&gt;</source>
        <translation>Bild laden -></translation>
    </message>
    <message>
        <source>Disassociate image to ZAZ</source>
        <translation>Bildzuordnung zur ZAZ aufheben</translation>
    </message>
</context>
<context>
    <name>CImageInfoDlg</name>
    <message>
        <source>Image Info</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Seite:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Bits Per Pixel:</source>
        <translation>Bits pro Pixel:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Horizontal Resolution:</source>
        <translation>Horizontale Auflösung:</translation>
    </message>
    <message>
        <source>Vertical Resolution:</source>
        <translation>Vertikale Auflösung:</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Milimeter</source>
        <translation>Millimeter</translation>
    </message>
</context>
<context>
    <name>CThresholdDlg</name>
    <message>
        <source>Thresholding</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>This image was scanned and saved as a gray image and need to be converted to black and white.</source>
        <translation>Dieses Bild wurde als Graustufenbild gescannt und gespeichert und muss in Schwarzweiß umgewandelt werden.</translation>
    </message>
    <message>
        <source>Please select threshold level:</source>
        <translation>Bitte Schwellenwert wählen:</translation>
    </message>
    <message>
        <source>Lightest</source>
        <translation>Hellste</translation>
    </message>
    <message>
        <source>Darkest</source>
        <translation>Dunkelste</translation>
    </message>
    <message>
        <source>Apply to all pages</source>
        <translation>Auf alle Seiten anwenden</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>CRotateDlg</name>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Angle in degress</source>
        <translation>Winkel in Grad</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Clip image</source>
        <translation>Bild beschneiden</translation>
    </message>
    <message>
        <source>Expand image</source>
        <translation>Bild vergrößern</translation>
    </message>
</context>
<context>
    <name>CJukeboxDialog</name>
    <message>
        <source>Jukebox</source>
        <translation>Jukebox</translation>
    </message>
    <message>
        <source>Add a file</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Pause between files:</source>
        <translation>Pause zwischen Dateien:</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Play this list</source>
        <translation>Diese Liste abspielen</translation>
    </message>
    <message>
        <source>Close Jukebox</source>
        <translation>Jukebox schließen</translation>
    </message>
</context>
<context>
    <name>CJukeboxFloating</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Next up</source>
        <translation>Als Nächstes</translation>
    </message>
    <message>
        <source>Now playing</source>
        <translation>Es läuft</translation>
    </message>
    <message>
        <source>Loading. Please wait...</source>
        <translation>Wird geladen. Bitte warten...</translation>
    </message>
</context>
<context>
    <name>CVQMiniConsole</name>
    <message>
        <source>Mini Console</source>
        <translation>Mini-Konsole</translation>
    </message>
</context>
<context>
    <name>CVQMiniConsoleWidget</name>
    <message>
        <source>Mini Console</source>
        <translation>Mini-Konsole</translation>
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
    <name>CDrumTrackCreateDialog</name>
    <message>
        <source>Generate Automatic Drumtrack Pattern</source>
        <translation>Automatisches Schlagzeugmuster erzeugen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Definition source:</source>
        <translation>Quelle der Definition:</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Spur:</translation>
    </message>
    <message>
        <source>Begining measure:</source>
        <translation>Anfangstakt:</translation>
    </message>
    <message>
        <source>Length (in measures):</source>
        <translation>Länge (in Takten):</translation>
    </message>
    <message>
        <source>Generate &gt;&gt;&gt;</source>
        <translation>Erzeugen &gt;&gt;&gt;</translation>
    </message>
</context>
<context>
    <name>CSelectAutoDrumPtrn</name>
    <message>
        <source>Automatic Drum Track</source>
        <translation>Automatische Schlagzeugspur</translation>
    </message>
    <message>
        <source>Drum pattern</source>
        <translation>Schlagzeugmuster</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Beats</source>
        <translation>Schläge</translation>
    </message>
    <message>
        <source>Measures</source>
        <translation>Takte</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>New Pattern</source>
        <translation>Neues Muster</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klonen</translation>
    </message>
    <message>
        <source>Add automatic drum track to part</source>
        <translation>Automatische Schlagzeugspur zur Stimme hinzufügen</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Insert Silents</source>
        <translation>Pausen einfügen</translation>
    </message>
    <message>
        <source>from measure no.</source>
        <translation>ab Takt Nr.</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Begin:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Swap with prev.</source>
        <translation>Mit vorigem tauschen</translation>
    </message>
    <message>
        <source>Swap with next</source>
        <translation>Mit nächstem tauschen</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Alle löschen</translation>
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
    <name>CMidiEventDialog</name>
    <message>
        <source>Note On</source>
        <translation>Note an</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Anschlagstärke</translation>
    </message>
    <message>
        <source>P3</source>
        <translation>P3</translation>
    </message>
    <message>
        <source>P4</source>
        <translation>P4</translation>
    </message>
    <message>
        <source>P5</source>
        <translation>P5</translation>
    </message>
    <message>
        <source>P6</source>
        <translation>P6</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CMidiEventList</name>
    <message>
        <source>Midi Event List</source>
        <translation>MIDI-Ereignisliste</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Scroll when playing</source>
        <translation>Beim Abspielen mitrollen</translation>
    </message>
    <message>
        <source>Notes On</source>
        <translation>Noten an</translation>
    </message>
    <message>
        <source>Notes Off</source>
        <translation>Noten aus</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Meta</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>Sys. Ex.</source>
        <translation>Sys. Ex.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Anschlagstärke</translation>
    </message>
</context>
<context>
    <name>CMidiMetronomeDialog</name>
    <message>
        <source>Metronome Settings</source>
        <translation>Metronomeinstellungen</translation>
    </message>
    <message>
        <source>Metronome On</source>
        <translation>Metronom ein</translation>
    </message>
    <message>
        <source>Synchro On</source>
        <translation>Synchronstart ein</translation>
    </message>
    <message>
        <source>Step On</source>
        <translation>Schrittmodus ein</translation>
    </message>
    <message>
        <source>MIDI Port:</source>
        <translation>MIDI-Port:</translation>
    </message>
    <message>
        <source>MIDI Channel:</source>
        <translation>MIDI-Kanal:</translation>
    </message>
    <message>
        <source>Lead-in meas:</source>
        <translation>Vorlauftakte:</translation>
    </message>
    <message>
        <source>Primary beat</source>
        <translation>Hauptschlag</translation>
    </message>
    <message>
        <source>Secondary beat</source>
        <translation>Nebenschlag</translation>
    </message>
    <message>
        <source>Pitch:</source>
        <translation>Tonhöhe:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
</context>
<context>
    <name>CMidiNewTrackDlg</name>
    <message>
        <source>Choose track to record</source>
        <translation>Aufnahmespur wählen</translation>
    </message>
    <message>
        <source>Left-hand track:</source>
        <translation>Spur der linken Hand:</translation>
    </message>
    <message>
        <source>Right-hand track:</source>
        <translation>Spur der rechten Hand:</translation>
    </message>
    <message>
        <source>Two hands notation</source>
        <translation>Notation für zwei Hände</translation>
    </message>
    <message>
        <source>Split pitch:</source>
        <translation>Teilungston:</translation>
    </message>
    <message>
        <source>New track:</source>
        <translation>Neue Spur:</translation>
    </message>
    <message>
        <source>Add Track</source>
        <translation>Spur hinzufügen</translation>
    </message>
</context>
<context>
    <name>CNewEventDialog</name>
    <message>
        <source>Create New Event</source>
        <translation>Neues Ereignis erstellen</translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation>Ereignistyp:</translation>
    </message>
    <message>
        <source>Event Subtype:</source>
        <translation>Ereignisuntertyp:</translation>
    </message>
</context>
<context>
    <name>CMidiTrackDialog</name>
    <message>
        <source>Track Properties</source>
        <translation>Spureigenschaften</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Piano Roll</source>
        <translation>Pianorolle</translation>
    </message>
    <message>
        <source>New Track</source>
        <translation>Neue Spur</translation>
    </message>
    <message>
        <source>Event List</source>
        <translation>Ereignisliste</translation>
    </message>
    <message>
        <source>Delete Track</source>
        <translation>Spur löschen</translation>
    </message>
</context>
<context>
    <name>CMidiNewView</name>
    <message>
        <source>MIDI Views</source>
        <translation>MIDI-Ansichten</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Piano roll</source>
        <translation>Pianorolle</translation>
    </message>
    <message>
        <source>Event list</source>
        <translation>Ereignisliste</translation>
    </message>
    <message>
        <source>Over view</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Karaoke view</source>
        <translation>Karaoke-Ansicht</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Spur:</translation>
    </message>
</context>
<context>
    <name>CCheckedMessageBox</name>
    <message>
        <source>Convert MIDI to ZAZ information</source>
        <translation>Hinweis: MIDI in ZAZ umwandeln</translation>
    </message>
    <message>
        <source>Convert MIDI data to a VelzaQuorn document.
Or select EDIT &gt; Convert MIDI to ZAZ</source>
        <translation>MIDI-Daten in ein VelzaQuorn-Dokument umwandeln.
Oder BEARBEITEN &gt; MIDI in ZAZ umwandeln wählen</translation>
    </message>
    <message>
        <source>Got it! Never show this dialog again</source>
        <translation>Verstanden! Diesen Hinweis nicht mehr zeigen</translation>
    </message>
</context>
<context>
    <name>CMidiPasteDialog</name>
    <message>
        <source>Paste Special</source>
        <translation>Inhalte einfügen</translation>
    </message>
    <message>
        <source>Create New Track and Paste</source>
        <translation>Neue Spur anlegen und einfügen</translation>
    </message>
    <message>
        <source>Add to existing events</source>
        <translation>Zu vorhandenen Ereignissen hinzufügen</translation>
    </message>
    <message>
        <source>Replace existing events</source>
        <translation>Vorhandene Ereignisse ersetzen</translation>
    </message>
    <message>
        <source>Move to make room</source>
        <translation>Verschieben, um Platz zu schaffen</translation>
    </message>
    <message>
        <source>Start from track:</source>
        <translation>Ab Spur:</translation>
    </message>
    <message>
        <source>All to track:</source>
        <translation>Alles in Spur:</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>Wiederholungen:</translation>
    </message>
    <message>
        <source>Start from time:</source>
        <translation>Ab Zeit:</translation>
    </message>
</context>
<context>
    <name>CMidiVelocityDurationDialog</name>
    <message>
        <source>Velocity and Duration</source>
        <translation>Anschlagstärke und Dauer</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Anschlagstärke</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Fixed:</source>
        <translation>Fest:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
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
    <name>CFluidSynthPlaybackSetupWidget</name>
    <message>
        <source>FluidSynth Playback Setup</source>
        <translation>FluidSynth-Wiedergabe einrichten</translation>
    </message>
    <message>
        <source>Synth settings</source>
        <translation>Synthesizer</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Midi bank select</source>
        <translation>MIDI-Bankauswahl</translation>
    </message>
    <message>
        <source>Soundfont</source>
        <translation>Soundfont</translation>
    </message>
    <message>
        <source>Open Soundfonts Library</source>
        <translation>Soundfont-Bibliothek öffnen</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Tiefe</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Voices</source>
        <translation>Stimmen</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
</context>
<context>
    <name>CAudioUnitSelectDialog</name>
    <message>
        <source>Select Audio Unit</source>
        <translation>Audio Unit auswählen</translation>
    </message>
    <message>
        <source>Unit type:</source>
        <translation>Unit-Typ:</translation>
    </message>
    <message>
        <source>Unit name:</source>
        <translation>Unit-Name:</translation>
    </message>
</context>
<context>
    <name>CAudioUnitWnd</name>
    <message>
        <source>Audio Unit Editor</source>
        <translation>Audio-Unit-Editor</translation>
    </message>
    <message>
        <source>This plug-in has no editor</source>
        <translation>Dieses Plug-in hat keinen Editor</translation>
    </message>
</context>
<context>
    <name>CAudioUnitsPlaybackSetupDialog</name>
    <message>
        <source>Audio Units Playback Setup</source>
        <translation>Audio-Units-Wiedergabe einrichten</translation>
    </message>
    <message>
        <source>Use Mod Wheel Controller for Velocity</source>
        <translation>Modulationsrad für die Anschlagstärke verwenden</translation>
    </message>
    <message>
        <source>Default Plugins</source>
        <translation>Standard-Plug-ins</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>CFluidSynthSoundfontsLibraryDlg</name>
    <message>
        <source>Soundfonts Library</source>
        <translation>Soundfont-Bibliothek</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>CNativePluginsManagerWidget</name>
    <message>
        <source>Native Plugins Manager</source>
        <translation>Plug-in-Verwaltung</translation>
    </message>
    <message>
        <source>Plug-in Library</source>
        <translation>Plug-in-Bibliothek</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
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
<context>
    <name>CEMFPrevNextWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>&lt;&lt; Prev Part</source>
        <translation>&lt;&lt; Vorherige Stimme</translation>
    </message>
    <message>
        <source>&lt;&lt; Prev Page</source>
        <translation>&lt;&lt; Vorherige Seite</translation>
    </message>
    <message>
        <source>&lt;&lt; Prev System</source>
        <translation>&lt;&lt; Vorheriges System</translation>
    </message>
    <message>
        <source>Next Part &gt;&gt;</source>
        <translation>Nächste Stimme &gt;&gt;</translation>
    </message>
    <message>
        <source>Next Page &gt;&gt;</source>
        <translation>Nächste Seite &gt;&gt;</translation>
    </message>
    <message>
        <source>Next System &gt;&gt;</source>
        <translation>Nächstes System &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>CZAZSpacingDlg</name>
    <message>
        <source>Spacing</source>
        <translation>Abstände</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>Stimmenname</translation>
    </message>
    <message>
        <source>&amp;</source>
        <translation>&amp;</translation>
    </message>
    <message>
        <source>Abbr</source>
        <translation>Abk.</translation>
    </message>
    <message>
        <source>Top distance</source>
        <translation>Abstand oben</translation>
    </message>
    <message>
        <source>Bottom distance</source>
        <translation>Abstand unten</translation>
    </message>
    <message>
        <source>Line distance</source>
        <translation>Linienabstand</translation>
    </message>
    <message>
        <source>System spacing</source>
        <translation>Systemabstand</translation>
    </message>
    <message>
        <source>System Top offset</source>
        <translation>Systemversatz oben</translation>
    </message>
    <message>
        <source>Copy settings to:</source>
        <translation>Einstellungen kopieren nach:</translation>
    </message>
    <message>
        <source>Next systems</source>
        <translation>Folgende Systeme</translation>
    </message>
    <message>
        <source>All systems</source>
        <translation>Alle Systeme</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>CBracketDlg</name>
    <message>
        <source>Bracketing Options</source>
        <translation>Klammeroptionen</translation>
    </message>
    <message>
        <source>Part List:</source>
        <translation>Stimmenliste:</translation>
    </message>
    <message>
        <source>Brace Group</source>
        <translation>Klammergruppe</translation>
    </message>
    <message>
        <source>[ Set Sel ]</source>
        <translation>[ Auswahl setzen ]</translation>
    </message>
    <message>
        <source>[ Clear Sel ]</source>
        <translation>[ Auswahl löschen ]</translation>
    </message>
    <message>
        <source>Grand Staff Group</source>
        <translation>Akkoladengruppe</translation>
    </message>
    <message>
        <source>{ Set Sel }</source>
        <translation>{ Auswahl setzen }</translation>
    </message>
    <message>
        <source>{ Clear Sel }</source>
        <translation>{ Auswahl löschen }</translation>
    </message>
    <message>
        <source>Barline Group</source>
        <translation>Taktstrichgruppe</translation>
    </message>
    <message>
        <source>| Set Sel |</source>
        <translation>| Auswahl setzen |</translation>
    </message>
    <message>
        <source>| Clear Sel |</source>
        <translation>| Auswahl löschen |</translation>
    </message>
    <message>
        <source>Clear Selected Parts</source>
        <translation>Ausgewählte Stimmen lösen</translation>
    </message>
    <message>
        <source>Break all Barlines by Staff</source>
        <translation>Alle Taktstriche je System trennen</translation>
    </message>
    <message>
        <source>Groups Correction</source>
        <translation>Gruppen korrigieren</translation>
    </message>
    <message>
        <source>Break Barlines by Brackets</source>
        <translation>Taktstriche nach Klammern trennen</translation>
    </message>
</context>
<context>
    <name>CPaletteSelectorDlg</name>
    <message>
        <source>Symbol Selection</source>
        <translation>Symbolauswahl</translation>
    </message>
    <message>
        <source>Accidentals</source>
        <translation>Vorzeichen</translation>
    </message>
    <message>
        <source>Articulations</source>
        <translation>Artikulation</translation>
    </message>
    <message>
        <source>Barlines &amp; Repeats</source>
        <translation>Taktstriche &amp; Wiederholungen</translation>
    </message>
    <message>
        <source>Clefs</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Dynamics</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Expressions</source>
        <translation>Ausdrücke</translation>
    </message>
    <message>
        <source>Key Signatures</source>
        <translation>Tonarten</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Noten</translation>
    </message>
    <message>
        <source>Ottavas</source>
        <translation>Oktavierungen</translation>
    </message>
    <message>
        <source>Rests</source>
        <translation>Pausen</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Text &amp; Tools</source>
        <translation>Text &amp; Werkzeuge</translation>
    </message>
    <message>
        <source>Time Signatures</source>
        <translation>Taktarten</translation>
    </message>
    <message>
        <source>Tuplets</source>
        <translation>N-tolen</translation>
    </message>
</context>
<context>
    <name>VQQtPaletteSelectorPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>CRelinkDlg</name>
    <message>
        <source>Re-link parts</source>
        <translation>Stimmen neu verknüpfen</translation>
    </message>
    <message>
        <source>Part name </source>
        <translation>Stimmenname </translation>
    </message>
    <message>
        <source>Abbr</source>
        <translation>Abk.</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>System +</source>
        <translation>System +</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>Merge with</source>
        <translation>Zusammenführen mit</translation>
    </message>
</context>
<context>
    <name>CEMFSystemDlg</name>
    <message>
        <source>System Manager</source>
        <translation>Systemverwaltung</translation>
    </message>
    <message>
        <source>Add Part</source>
        <translation>Stimme hinzufügen</translation>
    </message>
    <message>
        <source>Open Instrument Templates</source>
        <translation>Instrumentvorlagen öffnen</translation>
    </message>
    <message>
        <source>Format Score</source>
        <translation>Partitur formatieren</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>Name der Partiturstimme</translation>
    </message>
    <message>
        <source>Abbr</source>
        <translation>Abk.</translation>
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
        <source>Visibility</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>Insert Above</source>
        <translation>Darüber einfügen</translation>
    </message>
    <message>
        <source>Insert Below</source>
        <translation>Darunter einfügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Controlling System</source>
        <translation>Steuerndes System</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Part names</source>
        <translation>Stimmennamen</translation>
    </message>
    <message>
        <source>Voices</source>
        <translation>Stimmen</translation>
    </message>
    <message>
        <source>Apply To</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>System +</source>
        <translation>System +</translation>
    </message>
    <message>
        <source>Score \ Part</source>
        <translation>Partitur \ Stimme</translation>
    </message>
    <message>
        <source>Super System</source>
        <translation>Übersystem</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Apply to New</source>
        <translation>Auf Neue anwenden</translation>
    </message>
</context>
<context>
    <name>CInstrumentTemplatesDlg</name>
    <message>
        <source>Instrument Templates</source>
        <translation>Instrumentvorlagen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Abbr</source>
        <translation>Abk.</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transponieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Reset Default</source>
        <translation>Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Apply these settings for all future files</source>
        <translation>Diese Einstellungen für alle künftigen Dateien übernehmen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numerisch</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
</context>
<context>
    <name>CTransposeDlg</name>
    <message>
        <source>Transpose</source>
        <translation>Transponieren</translation>
    </message>
    <message>
        <source>By clef</source>
        <translation>Nach Schlüssel</translation>
    </message>
    <message>
        <source>New clef:</source>
        <translation>Neuer Schlüssel:</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Violin</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>Mezzo-soprano</source>
        <translation>Mezzosopran</translation>
    </message>
    <message>
        <source>Alto</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Tenor</source>
        <translation>Tenor</translation>
    </message>
    <message>
        <source>Treble 8va</source>
        <translation>Violin 8va</translation>
    </message>
    <message>
        <source>Treble 8vb</source>
        <translation>Violin 8vb</translation>
    </message>
    <message>
        <source>Bass 8va</source>
        <translation>Bass 8va</translation>
    </message>
    <message>
        <source>Bass 8vb</source>
        <translation>Bass 8vb</translation>
    </message>
    <message>
        <source>Soprano</source>
        <translation>Sopran</translation>
    </message>
    <message>
        <source>To a key</source>
        <translation>In eine Tonart</translation>
    </message>
    <message>
        <source>New key:</source>
        <translation>Neue Tonart:</translation>
    </message>
    <message>
        <source>By interval</source>
        <translation>Nach Intervall</translation>
    </message>
    <message>
        <source>Half steps:</source>
        <translation>Halbtöne:</translation>
    </message>
    <message>
        <source>Octaves:</source>
        <translation>Oktaven:</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Aufwärts</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abwärts</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Entire score</source>
        <translation>Ganze Partitur</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>Ausgewählter Bereich</translation>
    </message>
    <message>
        <source>Measures</source>
        <translation>Takte</translation>
    </message>
    <message>
        <source>from</source>
        <translation>von</translation>
    </message>
    <message>
        <source>through</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Enharmonicaly</source>
        <translation>Enharmonisch</translation>
    </message>
    <message>
        <source>Adjust Stems</source>
        <translation>Hälse anpassen</translation>
    </message>
    <message>
        <source>Transpose Symbols</source>
        <translation>Symbole transponieren</translation>
    </message>
    <message>
        <source>Ask for New Chord Symbol</source>
        <translation>Nach neuem Akkordsymbol fragen</translation>
    </message>
    <message>
        <source>Move rests</source>
        <translation>Pausen verschieben</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>Staff:</source>
        <translation>Notensystem:</translation>
    </message>
    <message>
        <source>Voice:</source>
        <translation>Stimme:</translation>
    </message>
    <message>
        <source>All voices</source>
        <translation>Alle Stimmen</translation>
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
        <source>Spelling:</source>
        <translation>Schreibweise:</translation>
    </message>
    <message>
        <source>Prefer sharps</source>
        <translation>Kreuze bevorzugen</translation>
    </message>
    <message>
        <source>Prefer flats</source>
        <translation>Be bevorzugen</translation>
    </message>
</context>
<context>
    <name>CUnifyScoreDlg</name>
    <message>
        <source>Unify Score</source>
        <translation>Partitur vereinheitlichen</translation>
    </message>
    <message>
        <source>Key signatures</source>
        <translation>Tonarten</translation>
    </message>
    <message>
        <source>Based on Topmost Staffline</source>
        <translation>Nach dem obersten Notensystem</translation>
    </message>
    <message>
        <source>Based on First Measure</source>
        <translation>Nach dem ersten Takt</translation>
    </message>
    <message>
        <source>Time signatures</source>
        <translation>Taktarten</translation>
    </message>
    <message>
        <source>Clef signs</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstände</translation>
    </message>
    <message>
        <source>System, staff and line spacing</source>
        <translation>System-, Notensystem- und Linienabstand</translation>
    </message>
    <message>
        <source>Based on active System</source>
        <translation>Nach dem aktiven System</translation>
    </message>
    <message>
        <source>Based on 1st System</source>
        <translation>Nach dem 1. System</translation>
    </message>
    <message>
        <source>Parse for changes</source>
        <translation>Nach Änderungen durchsuchen</translation>
    </message>
    <message>
        <source>Do not launch Unify Score after Recognition</source>
        <translation>Partitur vereinheitlichen nach der Erkennung nicht starten</translation>
    </message>
</context>
<context>
    <name>CDialogUndoRedo</name>
    <message>
        <source>Undo List</source>
        <translation>Rückgängig-Liste</translation>
    </message>
</context>
<context>
    <name>CStepRecWnd</name>
    <message>
        <source>Step Recording</source>
        <translation>Schrittaufnahme</translation>
    </message>
    <message>
        <source>Step value</source>
        <translation>Schrittwert</translation>
    </message>
    <message>
        <source>Triplet quarter</source>
        <translation>Vierteltriole</translation>
    </message>
    <message>
        <source>Triplet eighth</source>
        <translation>Achteltriole</translation>
    </message>
    <message>
        <source>Triplet sixteenth</source>
        <translation>Sechzehnteltriole</translation>
    </message>
    <message>
        <source>Dotted half</source>
        <translation>Punktierte Halbe</translation>
    </message>
    <message>
        <source>Dotted quarter</source>
        <translation>Punktierte Viertel</translation>
    </message>
    <message>
        <source>Dotted eighth</source>
        <translation>Punktierte Achtel</translation>
    </message>
    <message>
        <source>Whole</source>
        <translation>Ganze</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Halbe</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>Viertel</translation>
    </message>
    <message>
        <source>Eighth</source>
        <translation>Achtel</translation>
    </message>
    <message>
        <source>Sixteenth</source>
        <translation>Sechzehntel</translation>
    </message>
    <message>
        <source>Thirty-second</source>
        <translation>Zweiunddreißigstel</translation>
    </message>
    <message>
        <source>Sixty-fourth</source>
        <translation>Vierundsechzigstel</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <source>Take back the last step</source>
        <translation>Den letzten Schritt zurücknehmen</translation>
    </message>
    <message>
        <source>Beat back</source>
        <translation>Schlag zurück</translation>
    </message>
    <message>
        <source>One beat back</source>
        <translation>Einen Schlag zurück</translation>
    </message>
    <message>
        <source>Beat forward</source>
        <translation>Schlag vor</translation>
    </message>
    <message>
        <source>One beat forward</source>
        <translation>Einen Schlag vor</translation>
    </message>
    <message>
        <source>Measure back</source>
        <translation>Takt zurück</translation>
    </message>
    <message>
        <source>One measure back</source>
        <translation>Einen Takt zurück</translation>
    </message>
    <message>
        <source>Measure forward</source>
        <translation>Takt vor</translation>
    </message>
    <message>
        <source>One measure forward</source>
        <translation>Einen Takt vor</translation>
    </message>
</context>
<context>
    <name>CMidiConsole</name>
    <message>
        <source>Midi Console</source>
        <translation>Wiedergabekonsole</translation>
    </message>
    <message>
        <source>Set Default Tempo...</source>
        <translation>Standardtempo setzen...</translation>
    </message>
    <message>
        <source>Current Tempo = </source>
        <translation>Aktuelles Tempo = </translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Transpose all:</source>
        <translation>Alles transponieren:</translation>
    </message>
    <message>
        <source>steps</source>
        <translation>Halbtöne</translation>
    </message>
    <message>
        <source>Master Volume</source>
        <translation>Gesamtlautstärke</translation>
    </message>
    <message>
        <source>Measure:Beat</source>
        <translation>Takt:Schlag</translation>
    </message>
</context>
<context>
    <name>CMidiDeviceDlg</name>
    <message>
        <source>Playback Setup</source>
        <translation>Wiedergabe einrichten</translation>
    </message>
    <message>
        <source>Refresh Midi Devices</source>
        <translation>MIDI-Geräte aktualisieren</translation>
    </message>
    <message>
        <source>MIDI Port</source>
        <translation>MIDI-Port</translation>
    </message>
    <message>
        <source>Sound Source</source>
        <translation>Klangquelle</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Einstellungen:</translation>
    </message>
</context>
<context>
    <name>CMidiDeviceDialog</name>
    <message>
        <source>The plug-in you selected didn’t work for some reason. Pleased try another plug-in. There are lots of them out there.</source>
        <translation>Das gewählte Plug-in hat aus irgendeinem Grund nicht funktioniert. Bitte versuchen Sie ein anderes Plug-in. Es gibt viele davon.</translation>
    </message>
</context>
<context>
    <name>CTrPlayCtrls</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>VQQtMidiConsoleChannelsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Spur</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>Stimmname</translation>
    </message>
    <message>
        <source>Chan.</source>
        <translation>Kan.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperre</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Transp.</source>
        <translation>Transp.</translation>
    </message>
</context>
<context>
    <name>CMidiSystemDialog</name>
    <message>
        <source>Measure Properties</source>
        <translation>Takteigenschaften</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Time Sign.:</source>
        <translation>Taktart:</translation>
    </message>
    <message>
        <source>Key Sign.:</source>
        <translation>Tonart:</translation>
    </message>
    <message>
        <source>Major</source>
        <translation>Dur</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Moll</translation>
    </message>
    <message>
        <source>7 flats</source>
        <translation>7 Be</translation>
    </message>
    <message>
        <source>6 flats</source>
        <translation>6 Be</translation>
    </message>
    <message>
        <source>5 flats</source>
        <translation>5 Be</translation>
    </message>
    <message>
        <source>4 flats</source>
        <translation>4 Be</translation>
    </message>
    <message>
        <source>3 flats</source>
        <translation>3 Be</translation>
    </message>
    <message>
        <source>2 flats</source>
        <translation>2 Be</translation>
    </message>
    <message>
        <source>1 flat</source>
        <translation>1 Be</translation>
    </message>
    <message>
        <source>No Key Signature</source>
        <translation>Keine Tonartvorzeichnung</translation>
    </message>
    <message>
        <source>1 sharp</source>
        <translation>1 Kreuz</translation>
    </message>
    <message>
        <source>2 sharps</source>
        <translation>2 Kreuze</translation>
    </message>
    <message>
        <source>3 sharps</source>
        <translation>3 Kreuze</translation>
    </message>
    <message>
        <source>4 sharps</source>
        <translation>4 Kreuze</translation>
    </message>
    <message>
        <source>5 sharps</source>
        <translation>5 Kreuze</translation>
    </message>
    <message>
        <source>6 sharps</source>
        <translation>6 Kreuze</translation>
    </message>
    <message>
        <source>7 sharps</source>
        <translation>7 Kreuze</translation>
    </message>
</context>
<context>
    <name>CMidiFileDialog</name>
    <message>
        <source>File Settings</source>
        <translation>Dateieinstellungen</translation>
    </message>
    <message>
        <source>Time Base:</source>
        <translation>Zeitbasis:</translation>
    </message>
    <message>
        <source>ticks / quarter note</source>
        <translation>Ticks / Viertelnote</translation>
    </message>
    <message>
        <source>Instruments identification system:</source>
        <translation>System der Instrumentennamen:</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Time Sign.:</source>
        <translation>Taktart:</translation>
    </message>
    <message>
        <source>Key Sign.:</source>
        <translation>Tonart:</translation>
    </message>
    <message>
        <source>Major</source>
        <translation>Dur</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Moll</translation>
    </message>
    <message>
        <source>7 flats</source>
        <translation>7 Be</translation>
    </message>
    <message>
        <source>6 flats</source>
        <translation>6 Be</translation>
    </message>
    <message>
        <source>5 flats</source>
        <translation>5 Be</translation>
    </message>
    <message>
        <source>4 flats</source>
        <translation>4 Be</translation>
    </message>
    <message>
        <source>3 flats</source>
        <translation>3 Be</translation>
    </message>
    <message>
        <source>2 flats</source>
        <translation>2 Be</translation>
    </message>
    <message>
        <source>1 flat</source>
        <translation>1 Be</translation>
    </message>
    <message>
        <source>No Key Signature</source>
        <translation>Keine Tonartvorzeichnung</translation>
    </message>
    <message>
        <source>1 sharp</source>
        <translation>1 Kreuz</translation>
    </message>
    <message>
        <source>2 sharps</source>
        <translation>2 Kreuze</translation>
    </message>
    <message>
        <source>3 sharps</source>
        <translation>3 Kreuze</translation>
    </message>
    <message>
        <source>4 sharps</source>
        <translation>4 Kreuze</translation>
    </message>
    <message>
        <source>5 sharps</source>
        <translation>5 Kreuze</translation>
    </message>
    <message>
        <source>6 sharps</source>
        <translation>6 Kreuze</translation>
    </message>
    <message>
        <source>7 sharps</source>
        <translation>7 Kreuze</translation>
    </message>
</context>
<context>
    <name>CMidiPlayRangeDialog</name>
    <message>
        <source>Set Playback Range</source>
        <translation>Wiedergabebereich festlegen</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>measure</source>
        <translation>Takt</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CMidiSelectionDialog</name>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Spuren</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Voices</source>
        <translation>Stimmen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Ganz</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
    </message>
</context>
<context>
    <name>CGuchPopupDlg</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>CGuchEditDlg</name>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Frets</source>
        <translation>Bünde</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>Grundton</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>none</source>
        <translation>kein</translation>
    </message>
    <message>
        <source>Tonality</source>
        <translation>Tongeschlecht</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>Augmentation</source>
        <translation>Zusatz</translation>
    </message>
    <message>
        <source>Label Preview: </source>
        <translation>Vorschau der Bezeichnung: </translation>
    </message>
    <message>
        <source>Label Preview:</source>
        <translation>Vorschau der Bezeichnung:</translation>
    </message>
    <message>
        <source>Long Tonality Form</source>
        <translation>Lange Form des Tongeschlechts</translation>
    </message>
    <message>
        <source>String x Frets:</source>
        <translation>Saiten x Bünde:</translation>
    </message>
    <message>
        <source>Position Selector:</source>
        <translation>Lage:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Fret Symbols:</source>
        <translation>Griffzeichen:</translation>
    </message>
</context>
<context>
    <name>CGuchAdvancedDlg</name>
    <message>
        <source>Advanced Library Management</source>
        <translation>Erweiterte Bibliotheksverwaltung</translation>
    </message>
    <message>
        <source>This operation will save library on disk.</source>
        <translation>Diese Aktion speichert die Bibliothek auf der Festplatte.</translation>
    </message>
    <message>
        <source>Export Library...</source>
        <translation>Bibliothek exportieren...</translation>
    </message>
    <message>
        <source>This operation will load library from disk. All data from active library will be overwritten.</source>
        <translation>Diese Aktion lädt eine Bibliothek von der Festplatte. Alle Daten der aktiven Bibliothek werden überschrieben.</translation>
    </message>
    <message>
        <source>Import Library...</source>
        <translation>Bibliothek importieren...</translation>
    </message>
    <message>
        <source>This operation will reset all library data tot default. Your changes will be lost.</source>
        <translation>Diese Aktion setzt alle Daten der Bibliothek auf den Standard zurück. Ihre Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>This operation will clear all library data . Your changes will be lost.</source>
        <translation>Diese Aktion löscht alle Daten der Bibliothek. Ihre Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>Clear All Chords</source>
        <translation>Alle Akkorde löschen</translation>
    </message>
</context>
<context>
    <name>CScrStrucDlg</name>
    <message>
        <source>Score Structure</source>
        <translation>Partiturstruktur</translation>
    </message>
    <message>
        <source>New documents</source>
        <translation>Neue Dokumente</translation>
    </message>
    <message>
        <source>Voice %1</source>
        <translation>Stimme %1</translation>
    </message>
    <message>
        <source>Part %1</source>
        <translation>Notenzeile %1</translation>
    </message>
    <message>
        <source>Drag score parts, parts and voices of the open scores to &quot;New documents&quot;; the context menu inserts, renames and removes items.</source>
        <translation>Ziehen Sie Partiturstimmen, Notenzeilen und Stimmen der offenen Partituren nach &quot;Neue Dokumente&quot;; das Kontextmenü fügt Einträge ein, benennt sie um und entfernt sie.</translation>
    </message>
    <message>
        <source>Item Info</source>
        <translation>Eintragsinfo</translation>
    </message>
    <message>
        <source>New document</source>
        <translation>Neues Dokument</translation>
    </message>
    <message>
        <source>New score part</source>
        <translation>Neue Partiturstimme</translation>
    </message>
    <message>
        <source>New part</source>
        <translation>Neue Notenzeile</translation>
    </message>
    <message>
        <source>&amp;Copy to New documents</source>
        <translation>Nach &amp;Neue Dokumente kopieren</translation>
    </message>
    <message>
        <source>Insert &amp;Document</source>
        <translation>&amp;Dokument einfügen</translation>
    </message>
    <message>
        <source>Insert &amp;Score Part</source>
        <translation>&amp;Partiturstimme einfügen</translation>
    </message>
    <message>
        <source>Insert &amp;Part</source>
        <translation>&amp;Notenzeile einfügen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Item &amp;Info</source>
        <translation>Eintrags&amp;info</translation>
    </message>
</context>
<context>
    <name>CPartNameDlg</name>
    <message>
        <source>Part Name</source>
        <translation>Name der Partiturstimme</translation>
    </message>
    <message>
        <source>Part Name:</source>
        <translation>Name der Partiturstimme:</translation>
    </message>
</context>
<context>
    <name>CDownloadManualDlg</name>
    <message>
        <source>Download the Manual</source>
        <translation>Handbuch herunterladen</translation>
    </message>
    <message>
        <source>The manual (PDF) is downloaded from the web site. Save it in the folder &quot;#&quot; so that the Help menu finds it.</source>
        <translation>Das Handbuch (PDF) wird von der Website heruntergeladen. Speichern Sie es im Ordner &quot;#&quot;, damit das Hilfe-Menü es findet.</translation>
    </message>
</context>
<context>
    <name>CStaffPropDlg</name>
    <message>
        <source>Staff Properties</source>
        <translation>Notensystem-Eigenschaften</translation>
    </message>
    <message>
        <source>Part name:</source>
        <translation>Stimmenname:</translation>
    </message>
    <message>
        <source>Apply to:</source>
        <translation>Anwenden auf:</translation>
    </message>
    <message>
        <source>All parts in all systems</source>
        <translation>Alle Stimmen in allen Systemen</translation>
    </message>
    <message>
        <source>Entire part</source>
        <translation>Ganze Stimme</translation>
    </message>
    <message>
        <source>System+</source>
        <translation>System+</translation>
    </message>
    <message>
        <source>Current staffline or system</source>
        <translation>Aktuelles Notensystem oder System</translation>
    </message>
    <message>
        <source>Apply current line spacing</source>
        <translation>Aktuellen Linienabstand anwenden</translation>
    </message>
    <message>
        <source>Visibility:</source>
        <translation>Sichtbarkeit:</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>Show Staff</source>
        <translation>Notensystem anzeigen</translation>
    </message>
    <message>
        <source>Hide Staff</source>
        <translation>Notensystem ausblenden</translation>
    </message>
    <message>
        <source>Apply staff type</source>
        <translation>Notensystemtyp anwenden</translation>
    </message>
    <message>
        <source>5-line melody (default)</source>
        <translation>5-Linien-Melodie (Standard)</translation>
    </message>
    <message>
        <source>6-string Guitar TAB</source>
        <translation>6-saitige Gitarren-TAB</translation>
    </message>
    <message>
        <source>5-string Guitar TAB</source>
        <translation>5-saitige Gitarren-TAB</translation>
    </message>
    <message>
        <source>4-string Guitar TAB</source>
        <translation>4-saitige Gitarren-TAB</translation>
    </message>
    <message>
        <source>Custom TAB</source>
        <translation>Benutzerdefinierte TAB</translation>
    </message>
    <message>
        <source>1-line percussion</source>
        <translation>1-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>2-line percussion</source>
        <translation>2-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>3-line percussion</source>
        <translation>3-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>4-line percussion</source>
        <translation>4-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>5-line percussion</source>
        <translation>5-Linien-Schlagzeug</translation>
    </message>
    <message>
        <source>Custom TAB...</source>
        <translation>Benutzerdefinierte TAB...</translation>
    </message>
    <message>
        <source>Percussion Map...</source>
        <translation>Schlagzeugbelegung...</translation>
    </message>
    <message>
        <source>Convert fingerings</source>
        <translation>Fingersätze umwandeln</translation>
    </message>
    <message>
        <source>Set number of measures per line</source>
        <translation>Anzahl der Takte pro Zeile setzen</translation>
    </message>
    <message>
        <source>Open Line/Staff Spacing</source>
        <translation>Zeilen- und Notensystemabstand öffnen</translation>
    </message>
</context>
<context>
    <name>CCustTabDlg</name>
    <message>
        <source>Custom tabulature</source>
        <translation>Benutzerdefinierte Tabulatur</translation>
    </message>
    <message>
        <source>Number of Strings</source>
        <translation>Anzahl der Saiten</translation>
    </message>
    <message>
        <source>Load template</source>
        <translation>Vorlage laden</translation>
    </message>
    <message>
        <source>Save as template</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>CDrumSetDlg</name>
    <message>
        <source>Percussion map</source>
        <translation>Schlagzeugbelegung</translation>
    </message>
    <message>
        <source>1 Line</source>
        <translation>1 Linie</translation>
    </message>
    <message>
        <source>2 Lines</source>
        <translation>2 Linien</translation>
    </message>
    <message>
        <source>3 Lines</source>
        <translation>3 Linien</translation>
    </message>
    <message>
        <source>4 Lines</source>
        <translation>4 Linien</translation>
    </message>
    <message>
        <source>5 Lines</source>
        <translation>5 Linien</translation>
    </message>
    <message>
        <source>Drag  drop to reconnect. Right click on the linestaff to delete link. Shift+click to sound.</source>
        <translation>Ziehen und ablegen zum Verbinden. Rechtsklick auf die Notenlinie löscht die Verbindung. Umschalt+Klick spielt den Klang.</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>template name</source>
        <translation>Vorlagenname</translation>
    </message>
    <message>
        <source>Load template</source>
        <translation>Vorlage laden</translation>
    </message>
    <message>
        <source>Save as template</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>CLoadTemplateDlg</name>
    <message>
        <source>Select template to load</source>
        <translation>Zu ladende Vorlage wählen</translation>
    </message>
</context>
<context>
    <name>CSaveTemplateDlg</name>
    <message>
        <source>Save as template</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>New template name:</source>
        <translation>Neuer Vorlagenname:</translation>
    </message>
    <message>
        <source>NOTE: Saving a template will overwrite any existing template with the same name.</source>
        <translation>HINWEIS: Beim Speichern einer Vorlage wird eine vorhandene Vorlage mit demselben Namen überschrieben.</translation>
    </message>
</context>
<context>
    <name>CGuchMainDlg</name>
    <message>
        <source>Guitar Chord</source>
        <translation>Gitarrenakkord</translation>
    </message>
    <message>
        <source>Chord Label</source>
        <translation>Akkordbezeichnung</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>Grundton</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>none</source>
        <translation>kein</translation>
    </message>
    <message>
        <source>Tonality</source>
        <translation>Tongeschlecht</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>Augmentation</source>
        <translation>Zusatz</translation>
    </message>
    <message>
        <source>Label Preview: </source>
        <translation>Vorschau der Bezeichnung: </translation>
    </message>
    <message>
        <source>Long Tonality Form</source>
        <translation>Lange Form des Tongeschlechts</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Hinzufügen...</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Bevorzugt</translation>
    </message>
    <message>
        <source>File...</source>
        <translation>Datei...</translation>
    </message>
    <message>
        <source>There is no entry for this label in the current Guitar Chord Library. Press [Add] button to create one.</source>
        <translation>Für diese Bezeichnung gibt es keinen Eintrag in der aktuellen Gitarrenakkord-Bibliothek. Klicken Sie auf [Hinzufügen], um einen anzulegen.</translation>
    </message>
    <message>
        <source>Index (1...757)</source>
        <translation>Eintrag (1...757)</translation>
    </message>
    <message>
        <source>Scale (in %)</source>
        <translation>Skalierung (in %)</translation>
    </message>
</context>
<context>
    <name>CTextStyleDlg</name>
    <message>
        <source>Text styles</source>
        <translation>Textstile</translation>
    </message>
    <message>
        <source>Score styles</source>
        <translation>Stile der Partitur</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schrift...</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Library &gt;&gt;</source>
        <translation>Bibliothek &gt;&gt;</translation>
    </message>
    <message>
        <source>Library styles the score does not have</source>
        <translation>Stile der Bibliothek, die der Partitur fehlen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Zur Bibliothek hinzufügen</translation>
    </message>
</context>
</TS>
