<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="mg">
<context>
    <name>MidiImport</name>
    <message numerus="yes">
        <source>piste %1 : %n notes jamais terminées, fermées à la fin de la piste</source>
        <translation><numerusform>piste %1 : %n note jamais terminée, fermée à la fin de la piste</numerusform><numerusform>piste %1 : %n notes jamais terminées, fermées à la fin de la piste</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n notes de batterie (canal 10) ignorées</source>
        <translation><numerusform>%n note de batterie (canal 10) ignorée</numerusform><numerusform>%n notes de batterie (canal 10) ignorées</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n changements de tempo ignorés : le chant garde le tempo %1</source>
        <translation><numerusform>%n changement de tempo ignoré : le chant garde le tempo %1</numerusform><numerusform>%n changements de tempo ignorés : le chant garde le tempo %1</numerusform></translation>
    </message>
</context>
<context>
    <name>MusicXmlImport</name>
    <message numerus="yes">
        <source>%n autres remarques non affichées</source>
        <translation><numerusform>%n autres remarques non affichées</numerusform><numerusform>%n autres remarques non affichées</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>note hors de la tessiture : écrite %n octaves plus haut</source>
        <translation><numerusform>note hors de la tessiture : écrite %n octave plus haut</numerusform><numerusform>note hors de la tessiture : écrite %n octaves plus haut</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>note hors de la tessiture : écrite %n octaves plus bas</source>
        <translation><numerusform>note hors de la tessiture : écrite %n octave plus bas</numerusform><numerusform>note hors de la tessiture : écrite %n octaves plus bas</numerusform></translation>
    </message>
</context>
<context>
    <name>ProjectFiles</name>
    <message numerus="yes">
        <source>Importation terminée. %n endroits n'ont pas pu être écrits exactement :</source>
        <translation><numerusform>Importation terminée. %n endroit n'a pas pu être écrit exactement :</numerusform><numerusform>Importation terminée. %n endroits n'ont pas pu être écrits exactement :</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>… et %n autres.</source>
        <translation><numerusform>… et %n autres.</numerusform><numerusform>… et %n autres.</numerusform></translation>
    </message>
</context>
<context>
    <name>RehearsalCommand</name>
    <message numerus="yes">
        <source>%n pistes de répétition écrites dans « %1 ».</source>
        <translation><numerusform>%n pistes de répétition écrites dans « %1 ».</numerusform><numerusform>%n pistes de répétition écrites dans « %1 ».</numerusform></translation>
    </message>
</context>
<context>
    <name>SingersPage</name>
    <message numerus="yes">
        <source>les %n syllabes et hauteurs chantées dépasseraient la taille de la page</source>
        <translation><numerusform>les %n syllabes et hauteurs chantées dépasseraient la taille de la page</numerusform><numerusform>les %n syllabes et hauteurs chantées dépasseraient la taille de la page</numerusform></translation>
    </message>
</context>
<context>
    <name>SongBook</name>
    <message numerus="yes">
        <source>%n chants</source>
        <translation><numerusform>%n chant</numerusform><numerusform>%n chants</numerusform></translation>
    </message>
</context>
</TS>
