<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>GridStepSetting</name>
    <message>
        <source>&amp;Grid Step...</source>
        <translation>&amp;Rasterweite...</translation>
    </message>
    <message>
        <source>Grid Step</source>
        <translation>Rasterweite</translation>
    </message>
    <message>
        <source>Pixels between the grid&apos;s dots, which dragging and resizing snap to (1 turns snapping off):</source>
        <translation>Pixel zwischen den Punkten des Rasters, an denen Ziehen und Größenändern einrasten (1 schaltet das Einrasten aus):</translation>
    </message>
</context>
<context>
    <name>PreviewLine</name>
    <message>
        <source>= %1, … (%2 in all)</source>
        <translation>= %1, … (%2 insgesamt)</translation>
    </message>
    <message>
        <source>%1 is the first of the %2 selected components to refuse it.</source>
        <translation>%1 ist die erste der %2 ausgewählten Komponenten, die es ablehnt.</translation>
    </message>
    <message>
        <source>Did you mean %1?</source>
        <translation>Meinten Sie %1?</translation>
    </message>
    <message>
        <source>Did you mean %1 or %2?</source>
        <translation>Meinten Sie %1 oder %2?</translation>
    </message>
    <message>
        <source>Did you mean %1, %2 or %3?</source>
        <translation>Meinten Sie %1, %2 oder %3?</translation>
    </message>
</context>
<context>
    <name>RowToolTip</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Range: %1 to %2</source>
        <translation>Bereich: %1 bis %2</translation>
    </message>
    <message>
        <source>Default: (empty)</source>
        <translation>Standardwert: (leer)</translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation>Standardwert: %1</translation>
    </message>
    <message>
        <source>Default: differs between the selected classes</source>
        <translation>Standardwert: je nach ausgewählter Klasse verschieden</translation>
    </message>
    <message>
        <source>Editor: %1</source>
        <translation>Editor: %1</translation>
    </message>
    <message>
        <source>Declared by: %1</source>
        <translation>Deklariert von: %1</translation>
    </message>
</context>
<context>
    <name>Studio::ArrangeMenu</name>
    <message>
        <source>Align &amp;Lefts</source>
        <translation>&amp;Linke Kanten ausrichten</translation>
    </message>
    <message>
        <source>Move the selected components so their left edges line up with the first selected</source>
        <translation>Die ausgewählten Komponenten so verschieben, dass ihre linken Kanten mit der zuerst ausgewählten fluchten</translation>
    </message>
    <message>
        <source>Align &amp;Rights</source>
        <translation>&amp;Rechte Kanten ausrichten</translation>
    </message>
    <message>
        <source>Move the selected components so their right edges line up with the first selected</source>
        <translation>Die ausgewählten Komponenten so verschieben, dass ihre rechten Kanten mit der zuerst ausgewählten fluchten</translation>
    </message>
    <message>
        <source>Align &amp;Tops</source>
        <translation>&amp;Obere Kanten ausrichten</translation>
    </message>
    <message>
        <source>Move the selected components so their top edges line up with the first selected</source>
        <translation>Die ausgewählten Komponenten so verschieben, dass ihre oberen Kanten mit der zuerst ausgewählten fluchten</translation>
    </message>
    <message>
        <source>Align &amp;Bottoms</source>
        <translation>&amp;Untere Kanten ausrichten</translation>
    </message>
    <message>
        <source>Move the selected components so their bottom edges line up with the first selected</source>
        <translation>Die ausgewählten Komponenten so verschieben, dass ihre unteren Kanten mit der zuerst ausgewählten fluchten</translation>
    </message>
    <message>
        <source>Align &amp;Centres</source>
        <translation>&amp;Waagrecht zentrieren</translation>
    </message>
    <message>
        <source>Move the selected components left or right so their centres stand under the first selected&apos;s</source>
        <translation>Die ausgewählten Komponenten nach links oder rechts verschieben, sodass ihre Mitten unter der der zuerst ausgewählten stehen</translation>
    </message>
    <message>
        <source>Align &amp;Middles</source>
        <translation>&amp;Senkrecht zentrieren</translation>
    </message>
    <message>
        <source>Move the selected components up or down so their middles are level with the first selected&apos;s</source>
        <translation>Die ausgewählten Komponenten nach oben oder unten verschieben, sodass ihre Mitten auf der Höhe der zuerst ausgewählten liegen</translation>
    </message>
    <message>
        <source>Same &amp;Width</source>
        <translation>Gleiche &amp;Breite</translation>
    </message>
    <message>
        <source>Give the selected components the width of the first selected</source>
        <translation>Den ausgewählten Komponenten die Breite der zuerst ausgewählten geben</translation>
    </message>
    <message>
        <source>Same &amp;Height</source>
        <translation>Gleiche &amp;Höhe</translation>
    </message>
    <message>
        <source>Give the selected components the height of the first selected</source>
        <translation>Den ausgewählten Komponenten die Höhe der zuerst ausgewählten geben</translation>
    </message>
    <message>
        <source>Space Evenly &amp;Across</source>
        <translation>&amp;Waagrecht gleichmäßig verteilen</translation>
    </message>
    <message>
        <source>Give three or more selected components equal gaps from left to right; the outermost two stay</source>
        <translation>Drei oder mehr ausgewählten Komponenten gleiche Abstände von links nach rechts geben; die beiden äußeren bleiben stehen</translation>
    </message>
    <message>
        <source>Space Evenly &amp;Down</source>
        <translation>&amp;Senkrecht gleichmäßig verteilen</translation>
    </message>
    <message>
        <source>Give three or more selected components equal gaps from top to bottom; the outermost two stay</source>
        <translation>Drei oder mehr ausgewählten Komponenten gleiche Abstände von oben nach unten geben; die beiden äußeren bleiben stehen</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Anordnen</translation>
    </message>
    <message>
        <source>The selected components are arranged so already; nothing was changed.</source>
        <translation>Die ausgewählten Komponenten sind bereits so angeordnet; nichts wurde geändert.</translation>
    </message>
</context>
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
    <name>Studio::FormCanvas</name>
    <message>
        <source>The form has no components to move.</source>
        <translation>Das Formular hat keine Komponenten, die sich verschieben ließen.</translation>
    </message>
    <message>
        <source>%1 is selected: the arrow keys move it, with Shift they resize it.</source>
        <translation>%1 ist ausgewählt: Die Pfeiltasten verschieben die Komponente, mit Umschalt ändern sie ihre Größe.</translation>
    </message>
</context>
<context>
    <name>Studio::FormTitle</name>
    <message>
        <source>%1 (no caption)</source>
        <translation>%1 (ohne Titel)</translation>
    </message>
    <message>
        <source>%1    %2 × %3</source>
        <translation>%1    %2 × %3</translation>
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
    <message>
        <source>By class</source>
        <translation>Nach Klasse</translation>
    </message>
    <message>
        <source>Group the properties by the class that declares them, from the base class on</source>
        <translation>Die Eigenschaften nach der Klasse gruppieren, die sie deklariert, von der Basisklasse an</translation>
    </message>
</context>
<context>
    <name>Studio::InspectorModel</name>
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
    <message>
        <source>Bring F&amp;orward</source>
        <translation>Eine Ebene nach &amp;vorne</translation>
    </message>
    <message>
        <source>Send Back&amp;ward</source>
        <translation>Eine Ebene nach &amp;hinten</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Select one component to rename it.</source>
        <translation>Wählen Sie genau eine Komponente aus, um sie umzubenennen.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederhergestellt: %1</translation>
    </message>
</context>
<context>
    <name>Studio::ObjectTreePane</name>
    <message>
        <source>Filter by name or class</source>
        <translation>Nach Name oder Klasse filtern</translation>
    </message>
    <message>
        <source>Shows the components whose name or class holds the text; the form itself always stays at the top.</source>
        <translation>Zeigt die Komponenten, deren Name oder Klasse den Text enthält; das Formular selbst bleibt immer oben.</translation>
    </message>
</context>
<context>
    <name>Studio::RowReset</name>
    <message>
        <source>Reset to Default</source>
        <translation>Auf Standardwert zurücksetzen</translation>
    </message>
</context>
<context>
    <name>Studio::StepText</name>
    <message>
        <source>align lefts</source>
        <translation>linke Kanten ausrichten</translation>
    </message>
    <message>
        <source>align rights</source>
        <translation>rechte Kanten ausrichten</translation>
    </message>
    <message>
        <source>align tops</source>
        <translation>obere Kanten ausrichten</translation>
    </message>
    <message>
        <source>align bottoms</source>
        <translation>untere Kanten ausrichten</translation>
    </message>
    <message>
        <source>align centres</source>
        <translation>waagrecht zentrieren</translation>
    </message>
    <message>
        <source>align middles</source>
        <translation>senkrecht zentrieren</translation>
    </message>
    <message>
        <source>make same width</source>
        <translation>gleiche Breite geben</translation>
    </message>
    <message>
        <source>make same height</source>
        <translation>gleiche Höhe geben</translation>
    </message>
    <message>
        <source>space evenly across</source>
        <translation>waagrecht gleichmäßig verteilen</translation>
    </message>
    <message>
        <source>space evenly down</source>
        <translation>senkrecht gleichmäßig verteilen</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>set %1</source>
        <translation>%1 setzen</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>move %1</source>
        <translation>%1 verschieben</translation>
    </message>
    <message>
        <source>resize %1</source>
        <translation>Größe von %1 ändern</translation>
    </message>
    <message>
        <source>add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>cut %1</source>
        <translation>%1 ausschneiden</translation>
    </message>
    <message>
        <source>paste %1</source>
        <translation>%1 einfügen</translation>
    </message>
    <message>
        <source>duplicate %1</source>
        <translation>%1 duplizieren</translation>
    </message>
    <message>
        <source>bring %1 to front</source>
        <translation>%1 in den Vordergrund bringen</translation>
    </message>
    <message>
        <source>send %1 to back</source>
        <translation>%1 in den Hintergrund schicken</translation>
    </message>
    <message>
        <source>bring %1 forward</source>
        <translation>%1 eine Ebene nach vorn bringen</translation>
    </message>
    <message>
        <source>send %1 backward</source>
        <translation>%1 eine Ebene nach hinten schicken</translation>
    </message>
    <message>
        <source>rename %1 to %2</source>
        <translation>%1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>reset %1</source>
        <translation>%1 zurücksetzen</translation>
    </message>
    <message>
        <source>scrub %1</source>
        <translation>%1 durch Ziehen ändern</translation>
    </message>
    <message>
        <source>%1 components</source>
        <translation>%1 Komponenten</translation>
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
