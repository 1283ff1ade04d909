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
