<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Studio::ComponentPalette</name>
    <message>
        <source>Components</source>
        <translation>Komponenten</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Select, move and resize components</source>
        <translation>Komponenten auswählen, verschieben und in der Größe ändern</translation>
    </message>
    <message>
        <source>Place a %1: click on the form for its default size, or drag its rectangle</source>
        <translation>%1 platzieren: ins Formular klicken für die Standardgröße oder ein Rechteck aufziehen</translation>
    </message>
</context>
<context>
    <name>Studio::InspectorGrid</name>
    <message>
        <source>Filter properties</source>
        <translation>Eigenschaften filtern</translation>
    </message>
    <message>
        <source>A-Z</source>
        <translation>A–Z</translation>
    </message>
    <message>
        <source>Sort the properties by name instead of declaration order</source>
        <translation>Die Eigenschaften nach Namen statt in der Reihenfolge ihrer Deklaration sortieren</translation>
    </message>
</context>
<context>
    <name>Studio::InspectorModel</name>
    <message>
        <source>%1: %2, edited by %3</source>
        <translation>%1: %2, bearbeitet von %3</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>Studio::MainWindow</name>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>%1 selected; expressions read %2</source>
        <translation>%1 ausgewählt; Ausdrücke lesen aus %2</translation>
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
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>D&amp;uplizieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Bring to &amp;Front</source>
        <translation>In den &amp;Vordergrund</translation>
    </message>
    <message>
        <source>Send to &amp;Back</source>
        <translation>In den &amp;Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Packages...</source>
        <translation>&amp;Pakete...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation>noch nicht gespeichert</translation>
    </message>
    <message>
        <source>%1 (%2)[*] - Kestrum Studio</source>
        <translation>%1 (%2)[*] - Kestrum Studio</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>The form %1 has changes that are not saved. Save them before %2?</source>
        <extracomment>%2 is what the person asked for, as a clause: &quot;starting a new form&quot;, &quot;quitting&quot;.</extracomment>
        <translation>Das Formular %1 hat Änderungen, die nicht gespeichert sind. Sollen sie gespeichert werden, bevor %2?</translation>
    </message>
    <message>
        <source>starting a new form</source>
        <translation>Sie ein neues Formular anlegen</translation>
    </message>
    <message>
        <source>opening another form</source>
        <translation>Sie ein anderes Formular öffnen</translation>
    </message>
    <message>
        <source>Open form</source>
        <translation>Formular öffnen</translation>
    </message>
    <message>
        <source>Form files (*.json);;All files (*)</source>
        <translation>Formulardateien (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save form as</source>
        <translation>Formular speichern unter</translation>
    </message>
    <message>
        <source>The form was not saved.</source>
        <translation>Das Formular wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Save form</source>
        <translation>Formular speichern</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>%1

Save over it?</source>
        <translation>%1

Die Datei überschreiben?</translation>
    </message>
    <message>
        <source>Save over it</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Loaded packages</source>
        <translation>Geladene Pakete</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>No package is loaded.</source>
        <translation>Es ist kein Paket geladen.</translation>
    </message>
    <message>
        <source>quitting</source>
        <translation>Sie das Programm beenden</translation>
    </message>
</context>
<context>
    <name>Studio::StudioDocument</name>
    <message>
        <source>%1.%2 cannot take the new value (%3); nothing was resized.</source>
        <translation>%1.%2 kann den neuen Wert nicht annehmen (%3); die Größe wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1.%2 cannot take the new value (%3); nothing was moved.</source>
        <translation>%1.%2 kann den neuen Wert nicht annehmen (%3); es wurde nichts verschoben.</translation>
    </message>
</context>
</TS>
