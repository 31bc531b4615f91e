<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="mg">
<context>
    <name>AudioFile</name>
    <message>
        <source>écriture impossible (%1)</source>
        <translation>cannot write (%1)</translation>
    </message>
    <message>
        <source>la bibliothèque audio installée ne sait pas écrire le format %1</source>
        <translation>the installed audio library cannot write the %1 format</translation>
    </message>
    <message>
        <source>l'encodeur MP3 ne démarre pas</source>
        <translation>the MP3 encoder does not start</translation>
    </message>
    <message>
        <source>l'encodeur MP3 refuse ces réglages</source>
        <translation>the MP3 encoder refuses these settings</translation>
    </message>
    <message>
        <source>banque de sons illisible : %1</source>
        <translation>unreadable sound bank: %1</translation>
    </message>
    <message>
        <source>le rendu a échoué</source>
        <translation>the rendering failed</translation>
    </message>
    <message>
        <source>l'encodage MP3 a échoué</source>
        <translation>the MP3 encoding failed</translation>
    </message>
    <message>
        <source>préréglage %1 absent de la banque : %2</source>
        <translation>preset %1 missing from the bank: %2</translation>
    </message>
    <message>
        <source>écriture impossible</source>
        <translation>cannot write</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Affiche cette aide.</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>arguments attendus : %1</source>
        <translation>expected arguments: %1</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>pas un fichier valide pour cette application (%1)</source>
        <translation>not a valid file for this application (%1)</translation>
    </message>
    <message>
        <source>cellules de temps : jetons, durées et vérification</source>
        <translation>beat cells: tokens, durations and check</translation>
    </message>
    <message>
        <source>hauteur d'une syllabe pour une tonalité et une voix</source>
        <translation>pitch of a syllable for a key and a voice</translation>
    </message>
    <message>
        <source>indications de tonalité de la ligne des marques</source>
        <translation>key marks of the marks row</translation>
    </message>
    <message>
        <source>l'arbre de valeurs brut d'un fichier de projet</source>
        <translation>the raw value tree of a project file</translation>
    </message>
    <message>
        <source>écrit un arbre de valeurs en flux de valeurs</source>
        <translation>writes a value tree as a value stream</translation>
    </message>
    <message>
        <source>un chant tel que le programme l'ouvre</source>
        <translation>a song as the program opens it</translation>
    </message>
    <message>
        <source>écrit un chant</source>
        <translation>writes a song</translation>
    </message>
    <message>
        <source>ce que Play enverrait</source>
        <translation>what Play would send</translation>
    </message>
    <message>
        <source>joue un chant dans un fichier audio</source>
        <translation>plays a song into an audio file</translation>
    </message>
    <message>
        <source>pistes de répétition, une par voix et le tutti</source>
        <translation>rehearsal tracks, one per voice and the tutti</translation>
    </message>
    <message>
        <source>exporte un chant en PDF</source>
        <translation>exports a song to PDF</translation>
    </message>
    <message>
        <source>un recueil de chants en un PDF</source>
        <translation>a book of songs in one PDF</translation>
    </message>
    <message>
        <source>une partition MusicXML en chant solfa</source>
        <translation>a MusicXML score as a sol-fa song</translation>
    </message>
    <message>
        <source>exporte un chant en fichier MIDI standard</source>
        <translation>exports a song as a standard MIDI file</translation>
    </message>
    <message>
        <source>exporte un chant en MusicXML</source>
        <translation>exports a song as MusicXML</translation>
    </message>
    <message>
        <source>la page des choristes : solfa et lecteur en un fichier HTML</source>
        <translation>the singers' page: sol-fa and player in one HTML file</translation>
    </message>
    <message>
        <source>Utilisation : kantilo-cli SOUS-COMMANDE [OPTIONS] ARGUMENTS</source>
        <translation>Usage: kantilo-cli SUBCOMMAND [OPTIONS] ARGUMENTS</translation>
    </message>
    <message>
        <source>KANTILO sans fenêtre : le compagnon en ligne de commande.</source>
        <translation>KANTILO without a window: the command-line companion.</translation>
    </message>
    <message>
        <source>Options :</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Affiche la version.</source>
        <translation>Displays the version.</translation>
    </message>
    <message>
        <source>Sous-commandes :</source>
        <translation>Subcommands:</translation>
    </message>
    <message>
        <source>'kantilo-cli SOUS-COMMANDE --help' décrit chaque sous-commande.</source>
        <translation>'kantilo-cli SUBCOMMAND --help' describes each subcommand.</translation>
    </message>
    <message>
        <source>sous-commande inconnue : %1</source>
        <translation>unknown subcommand: %1</translation>
    </message>
</context>
<context>
    <name>CliBook</name>
    <message>
        <source>Un recueil de chants en un PDF A4 : page de titre, table des matières, chants numérotés, numéros de page, index des titres et des premiers vers, signets.</source>
        <translation>A book of songs in one A4 PDF: title page, contents, numbered songs, page numbers, an index of titles and first lines, bookmarks.</translation>
    </message>
    <message>
        <source>Les chants, un chemin par ligne, au lieu de les nommer.</source>
        <translation>The songs, one path per line, instead of naming them.</translation>
    </message>
    <message>
        <source>Le titre du recueil.</source>
        <translation>The title of the book.</translation>
    </message>
    <message>
        <source>Le numéro du premier chant (1 par défaut).</source>
        <translation>The number of the first song (1 by default).</translation>
    </message>
    <message>
        <source>Un chant qui tient dans la place restante suit le précédent.</source>
        <translation>A song that fits in the space left follows the one before.</translation>
    </message>
    <message>
        <source>Tout à 140 %, pour les chanteurs âgés.</source>
        <translation>Everything at 140%, for older singers.</translation>
    </message>
    <message>
        <source>Chaque chant en taille normale, même s'il déborde d'une ligne sur une page de plus (sinon il est réduit jusqu'à 80 %).</source>
        <translation>Every song at full size, even one that spills a line onto another page (otherwise it is set smaller, down to 80%).</translation>
    </message>
    <message>
        <source>Un chant illisible est laissé de côté.</source>
        <translation>An unreadable song is left out.</translation>
    </message>
    <message>
        <source>Un livret A5 : deux pages côte à côte sur des feuilles A4 à imprimer recto verso et à plier en deux.</source>
        <translation>An A5 booklet: two pages side by side on A4 sheets, to print on both sides and fold in half.</translation>
    </message>
    <message>
        <source>Le recueil à écrire.</source>
        <translation>The book to write.</translation>
    </message>
    <message>
        <source>Les chants, dans l'ordre du recueil.</source>
        <translation>The songs, in the order of the book.</translation>
    </message>
    <message>
        <source>--first-number attend un nombre entier positif ou nul</source>
        <translation>--first-number expects a whole number, zero or more</translation>
    </message>
    <message>
        <source>aucun chant n'est donné</source>
        <translation>no song given</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1: %2 (laissé de côté)</source>
        <translation>%1: %2 (left out)</translation>
    </message>
    <message>
        <source>rien n'est écrit ; --skip-bad laisse de côté les chants illisibles</source>
        <translation>nothing written; --skip-bad leaves out the unreadable songs</translation>
    </message>
</context>
<context>
    <name>CliDocuments</name>
    <message>
        <source>fichier trop volumineux</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>« %1 » doit être un texte</source>
        <translation>"%1" must be a string</translation>
    </message>
    <message>
        <source>un objet JSON est attendu</source>
        <translation>a JSON object is expected</translation>
    </message>
    <message>
        <source>le titre est vide</source>
        <translation>the title is empty</translation>
    </message>
    <message>
        <source>tonalité inconnue : %1</source>
        <translation>unknown key: %1</translation>
    </message>
    <message>
        <source>signature rythmique inconnue : %1</source>
        <translation>unknown time signature: %1</translation>
    </message>
    <message>
        <source>« rows » doit contenir 12 lignes</source>
        <translation>"rows" must hold 12 rows</translation>
    </message>
    <message>
        <source>chaque ligne de « rows » doit être une liste de textes</source>
        <translation>each row of "rows" must be a list of strings</translation>
    </message>
    <message>
        <source>les lignes de « rows » n'ont pas toutes la même longueur</source>
        <translation>the rows of "rows" are not all the same length</translation>
    </message>
    <message>
        <source>les lignes doivent couvrir des mesures entières de %1 colonnes</source>
        <translation>the rows must cover whole measures of %1 columns</translation>
    </message>
    <message>
        <source>L'arbre de valeurs brut d'un fichier de projet.</source>
        <translation>The raw value tree of a project file.</translation>
    </message>
    <message>
        <source>Écrit un arbre de valeurs JSON comme flux de valeurs.</source>
        <translation>Writes a JSON value tree as a value stream.</translation>
    </message>
    <message>
        <source>Un chant tel que le programme l'ouvre.</source>
        <translation>A song as the program opens it.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'est pas un fichier valide pour cette application. (%2)</source>
        <translation>The file %1 is not a valid file for this application. (%2)</translation>
    </message>
    <message>
        <source>Écrit un chant donné sous la forme de « show ».</source>
        <translation>Writes a song given in the form "show" prints.</translation>
    </message>
</context>
<context>
    <name>CliExport</name>
    <message>
        <source>Le chant à exporter.</source>
        <translation>The song to export.</translation>
    </message>
    <message>
        <source>Le fichier à écrire.</source>
        <translation>The file to write.</translation>
    </message>
    <message>
        <source>Exporte un chant en fichier MIDI standard (type 1) : les notes que Play enverrait.</source>
        <translation>Exports a song as a standard MIDI file (type 1): the notes Play would send.</translation>
    </message>
    <message>
        <source>Exporte un chant en MusicXML 4.0 (partition, non compressée).</source>
        <translation>Exports a song as MusicXML 4.0 (score, uncompressed).</translation>
    </message>
</context>
<context>
    <name>CliImport</name>
    <message>
        <source>Importe une partition MusicXML (.musicxml, .xml ou .mxl) en chant sol-fa. Chaque endroit qui n'a pas pu être écrit exactement est signalé sur la sortie d'erreur, une ligne JSON par endroit.</source>
        <translation>Imports a MusicXML score (.musicxml, .xml or .mxl) as a sol-fa song. Every place that could not be written exactly is reported on standard error, one JSON line per place.</translation>
    </message>
    <message>
        <source>La partition MusicXML.</source>
        <translation>The MusicXML score.</translation>
    </message>
    <message>
        <source>Le chant à écrire.</source>
        <translation>The song to write.</translation>
    </message>
    <message>
        <source>Lit aussi les fichiers MIDI standard (.mid, .midi ou .kar), reconnus à leur contenu.</source>
        <translation>Also reads standard MIDI files (.mid, .midi or .kar), recognised by their content.</translation>
    </message>
    <message>
        <source>Ou un fichier MIDI.</source>
        <translation>Or a MIDI file.</translation>
    </message>
</context>
<context>
    <name>CliNotation</name>
    <message>
        <source>l'option --%1 attend une valeur</source>
        <translation>option --%1 expects a value</translation>
    </message>
    <message>
        <source>'kantilo-cli %1 --help' décrit la sous-commande.</source>
        <translation>'kantilo-cli %1 --help' describes the subcommand.</translation>
    </message>
    <message>
        <source>Découpe des cellules de temps en notes et durées, et dit si la vérification les refuse.
Sans TEXTE, lit une cellule par ligne sur l'entrée standard.</source>
        <translation>Splits beat cells into notes and durations, and says whether the check refuses them.
Without TEXT, reads one cell per line from standard input.</translation>
    </message>
    <message>
        <source>TEXTE</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>le texte d'une cellule, tel quel</source>
        <translation>the text of a cell, as it is</translation>
    </message>
    <message>
        <source>Donne la hauteur de syllabes dans une tonalité et pour une voix.
Sans SYLLABE, lit une syllabe par ligne sur l'entrée standard.</source>
        <translation>Gives the pitch of syllables in a key and for a voice.
Without SYLLABLE, reads one syllable per line from standard input.</translation>
    </message>
    <message>
        <source>SYLLABE</source>
        <translation>SYLLABLE</translation>
    </message>
    <message>
        <source>une syllabe avec sa marque d'octave</source>
        <translation>a syllable with its octave mark</translation>
    </message>
    <message>
        <source>la tonalité, l'une des douze (C, C#, ... B)</source>
        <translation>the key, one of the twelve (C, C#, ... B)</translation>
    </message>
    <message>
        <source>TONALITE</source>
        <translation>KEY</translation>
    </message>
    <message>
        <source>la voix : 1 soprano, 2 alto, 3 ténor, 4 basse</source>
        <translation>the voice: 1 soprano, 2 alto, 3 tenor, 4 bass</translation>
    </message>
    <message>
        <source>--key et --voice sont obligatoires</source>
        <translation>--key and --voice are required</translation>
    </message>
    <message>
        <source>la voix doit être 1, 2, 3 ou 4</source>
        <translation>the voice must be 1, 2, 3 or 4</translation>
    </message>
    <message>
        <source>tonalité inconnue : %1 (attendu : %2)</source>
        <translation>unknown key: %1 (expected: %2)</translation>
    </message>
    <message>
        <source>Lit des marques de tonalité de la ligne des marques (« Do dia Bb »...).
Sans TEXTE, lit un texte par ligne sur l'entrée standard.</source>
        <translation>Reads key marks of the marks row ("Key Bb", "Do dia Bb"...).
Without TEXT, reads one text per line from standard input.</translation>
    </message>
    <message>
        <source>le texte d'une cellule de la ligne des marques</source>
        <translation>the text of a cell of the marks row</translation>
    </message>
</context>
<context>
    <name>CliPdf</name>
    <message>
        <source>Exporte un chant en PDF, comme le fait le programme.</source>
        <translation>Exports a song to PDF, as the program does.</translation>
    </message>
    <message>
        <source>La première mesure est une anacrouse (réponse Oui).</source>
        <translation>The first measure is an anacrusis (answer Yes).</translation>
    </message>
    <message>
        <source>Le chant à exporter.</source>
        <translation>The song to export.</translation>
    </message>
    <message>
        <source>Le fichier PDF à écrire.</source>
        <translation>The PDF file to write.</translation>
    </message>
</context>
<context>
    <name>CliPlayback</name>
    <message>
        <source>Commence à la mesure N (comptée depuis 1), comme Play avec le curseur dans cette mesure.</source>
        <translation>Starts at measure N (counted from 1), as Play does with the cursor in that measure.</translation>
    </message>
    <message>
        <source>--from-measure attend un entier à partir de 1</source>
        <translation>--from-measure expects a whole number from 1</translation>
    </message>
    <message>
        <source>Les événements que Play enverrait, en JSON Lines.</source>
        <translation>The events Play would send, as JSON Lines.</translation>
    </message>
    <message>
        <source>Le chant.</source>
        <translation>The song.</translation>
    </message>
    <message>
        <source>La banque SoundFont (par défaut celle du démarrage).</source>
        <translation>The SoundFont bank (by default the one chosen at start-up).</translation>
    </message>
    <message>
        <source>Le format : wav, flac, ogg ou mp3.</source>
        <translation>The format: wav, flac, ogg or mp3.</translation>
    </message>
    <message>
        <source>Le tempo de travail en pour cent du tempo du chant (25 à 200, 100 par défaut).</source>
        <translation>The practice tempo in percent of the song's tempo (25 to 200, 100 by default).</translation>
    </message>
    <message>
        <source>Une mesure de clics avant la première note.</source>
        <translation>One measure of clicks before the first note.</translation>
    </message>
    <message>
        <source>Les voix chantent leurs syllabes (do, ré, mi…) au lieu de jouer.</source>
        <translation>The voices sing their syllables (do, re, mi…) instead of playing.</translation>
    </message>
    <message>
        <source>--tempo-percent attend un entier de 25 à 200</source>
        <translation>--tempo-percent expects a whole number from 25 to 200</translation>
    </message>
    <message>
        <source>--format attend wav, flac, ogg ou mp3</source>
        <translation>--format expects wav, flac, ogg or mp3</translation>
    </message>
    <message>
        <source>la bibliothèque audio installée ne sait pas écrire ce format</source>
        <translation>the installed audio library cannot write this format</translation>
    </message>
    <message>
        <source>aucune banque de sons</source>
        <translation>no sound bank</translation>
    </message>
    <message>
        <source>banque de sons introuvable</source>
        <translation>sound bank not found</translation>
    </message>
    <message>
        <source>Joue le chant hors ligne dans un fichier audio (44 100 Hz, stéréo), écrit au fur et à mesure.</source>
        <translation>Plays the song offline into an audio file (44,100 Hz, stereo), written as it goes.</translation>
    </message>
    <message>
        <source>Le fichier audio à écrire (.wav, .flac, .ogg, .mp3).</source>
        <translation>The audio file to write (.wav, .flac, .ogg, .mp3).</translation>
    </message>
    <message>
        <source>Les pistes de répétition : une par voix, cette voix en avant, et le tutti.</source>
        <translation>The rehearsal tracks: one per voice, with that voice to the fore, and the tutti.</translation>
    </message>
    <message>
        <source>Le dossier, qui doit exister.</source>
        <translation>The folder, which must exist.</translation>
    </message>
    <message>
        <source>Les pistes à écrire, séparées par des virgules, parmi soprano,alto,tenor,bass,tutti (toutes par défaut).</source>
        <translation>The tracks to write, separated by commas, among soprano,alto,tenor,bass,tutti (all by default).</translation>
    </message>
    <message>
        <source>--voices attend des noms parmi soprano,alto,tenor,bass,tutti</source>
        <translation>--voices expects names among soprano,alto,tenor,bass,tutti</translation>
    </message>
    <message>
        <source>--voices est vide</source>
        <translation>--voices is empty</translation>
    </message>
    <message>
        <source>pistes de répétition : %1 %</source>
        <translation>rehearsal tracks: %1%</translation>
    </message>
    <message>
        <source>La page des choristes : un seul fichier HTML qui montre le solfa et joue le chant, même sans connexion.</source>
        <translation>The singers' page: a single HTML file that shows the sol-fa and plays the song, even offline.</translation>
    </message>
    <message>
        <source>La page à écrire.</source>
        <translation>The page to write.</translation>
    </message>
    <message>
        <source>%1 ; la page ne chante pas les notes</source>
        <translation>%1; the page does not sing the notes</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>Première mesure</source>
        <translation>First bar</translation>
    </message>
    <message>
        <source>Anacrouse ve ny Mesure voalohany?</source>
        <translation>Is the first bar an upbeat (anacrusis)?</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Veuillez choisir un autre nom car un fichier ayant le même nom est encore ouvert.</source>
        <translation>Please choose another name: a file with the same name is still open.</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Exportation effectuée avec succès.</source>
        <translation>Export completed successfully.</translation>
    </message>
    <message>
        <source>Exportation impossible : %1.</source>
        <translation>Export impossible: %1.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être enregistré :
%2</source>
        <translation>The file %1 could not be saved:
%2</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Enregistrer sous</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>MusicXML (*.musicxml *.xml)</source>
        <translation>MusicXML (*.musicxml *.xml)</translation>
    </message>
    <message>
        <source>MIDI (*.mid *.midi)</source>
        <translation>MIDI (*.mid *.midi)</translation>
    </message>
    <message>
        <source>Solfa (*.solfa)</source>
        <translation>Solfa (*.solfa)</translation>
    </message>
    <message>
        <source>MusicXML (*.musicxml *.xml *.mxl)</source>
        <translation>MusicXML (*.musicxml *.xml *.mxl)</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Pistes de répétition</source>
        <translation>Rehearsal tracks</translation>
    </message>
    <message>
        <source>Page web (*.html *.htm)</source>
        <translation>Web page (*.html *.htm)</translation>
    </message>
    <message>
        <source>Liste de chants (*.txt)</source>
        <translation>Song list (*.txt)</translation>
    </message>
    <message>
        <source>Ajouter des chants</source>
        <translation>Add songs</translation>
    </message>
    <message>
        <source>Ouvrir une liste</source>
        <translation>Open a list</translation>
    </message>
    <message>
        <source>Enregistrer la liste</source>
        <translation>Save the list</translation>
    </message>
    <message>
        <source>Enregistrer le recueil</source>
        <translation>Save the songbook</translation>
    </message>
    <message>
        <source>Partitions (*.musicxml *.xml *.mxl *.mid *.midi *.kar)</source>
        <translation>Scores (*.musicxml *.xml *.mxl *.mid *.midi *.kar)</translation>
    </message>
    <message>
        <source>MIDI (*.mid *.midi *.kar)</source>
        <translation>MIDI (*.mid *.midi *.kar)</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>ImportReport</name>
    <message>
        <source>soprano</source>
        <translation>soprano</translation>
    </message>
    <message>
        <source>alto</source>
        <translation>alto</translation>
    </message>
    <message>
        <source>tenor</source>
        <translation>tenor</translation>
    </message>
    <message>
        <source>bass</source>
        <translation>bass</translation>
    </message>
    <message>
        <source>Mesure %1, %2 : %3</source>
        <translation>Measure %1, %2: %3</translation>
    </message>
    <message>
        <source>Mesure %1 : %2</source>
        <translation>Measure %1: %2</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>KANTILO ne peut pas démarrer :
%1</source>
        <translation>KANTILO cannot start:
%1</translation>
    </message>
</context>
<context>
    <name>MeasureCommands</name>
    <message>
        <source>Ajout mesure</source>
        <translation>Add bars</translation>
    </message>
    <message>
        <source>Nombre de mesure</source>
        <translation>Number of bars</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Vous êtes déjà sur la première mesure</source>
        <translation>You are already on the first bar</translation>
    </message>
    <message>
        <source>Mesure supprimée</source>
        <translation>Bar deleted</translation>
    </message>
</context>
<context>
    <name>MidiImport</name>
    <message>
        <source>piste %1 : nombre de longueur variable trop long</source>
        <translation>track %1: variable-length number too long</translation>
    </message>
    <message>
        <source>piste %1 tronquée</source>
        <translation>track %1 cut short</translation>
    </message>
    <message numerus="yes">
        <source>piste %1 : %n notes jamais terminées, fermées à la fin de la piste</source>
        <translation><numerusform>track %1: %n note never ended, closed at the end of the track</numerusform><numerusform>track %1: %n notes never ended, closed at the end of the track</numerusform></translation>
    </message>
    <message>
        <source>piste %1, canal %2</source>
        <translation>track %1, channel %2</translation>
    </message>
    <message>
        <source>piste %1</source>
        <translation>track %1</translation>
    </message>
    <message numerus="yes">
        <source>%n notes de batterie (canal 10) ignorées</source>
        <translation><numerusform>%n drum note (channel 10) left out</numerusform><numerusform>%n drum notes (channel 10) left out</numerusform></translation>
    </message>
    <message>
        <source>signature rythmique endommagée</source>
        <translation>damaged time signature</translation>
    </message>
    <message>
        <source>pas de signature rythmique : le chant est en 4/4</source>
        <translation>no time signature: the song is in 4/4</translation>
    </message>
    <message>
        <source>changement de signature rythmique (%1) ignoré : le chant reste en %2</source>
        <translation>time signature change (%1) ignored: the song stays in %2</translation>
    </message>
    <message>
        <source>tempo endommagé</source>
        <translation>damaged tempo</translation>
    </message>
    <message>
        <source>tempo nul</source>
        <translation>tempo of zero</translation>
    </message>
    <message numerus="yes">
        <source>%n changements de tempo ignorés : le chant garde le tempo %1</source>
        <translation><numerusform>%n tempo change ignored: the song keeps tempo %1</numerusform><numerusform>%n tempo changes ignored: the song keeps tempo %1</numerusform></translation>
    </message>
    <message>
        <source>pas d'armure : tonalité estimée d'après les notes, %1 mineur (do = %2)</source>
        <translation>no key signature: key estimated from the notes, %1 minor (do = %2)</translation>
    </message>
    <message>
        <source>pas d'armure : tonalité estimée d'après les notes, %1 majeur (do = %1)</source>
        <translation>no key signature: key estimated from the notes, %1 major (do = %1)</translation>
    </message>
    <message>
        <source>joué à la main : notes placées sur la division du temps la plus proche jusqu'à la mesure %1</source>
        <translation>played by hand: notes placed on the nearest division of the beat up to measure %1</translation>
    </message>
    <message>
        <source>piste « %1 » laissée de côté</source>
        <translation>track “%1” left out</translation>
    </message>
    <message>
        <source>une seule note pour %1 et %2 : elles chantent à l'unisson jusqu'à la mesure %3</source>
        <translation>one note for %1 and %2: they sing in unison up to measure %3</translation>
    </message>
    <message>
        <source>fichier MIDI de format 2 (séquences indépendantes) non pris en charge</source>
        <translation>MIDI file of format 2 (independent sequences) not supported</translation>
    </message>
    <message>
        <source>division du temps en images SMPTE non prise en charge : seule la division en battements l'est</source>
        <translation>SMPTE frame time division not supported: only division in beats is</translation>
    </message>
    <message>
        <source>aucune note à chanter dans le fichier</source>
        <translation>no note to sing in the file</translation>
    </message>
    <message>
        <source>durées hors limites : le fichier est endommagé</source>
        <translation>durations out of bounds: the file is damaged</translation>
    </message>
    <message>
        <source>piste %1 : statut courant sans octet de statut</source>
        <translation>track %1: running status without a status byte</translation>
    </message>
    <message>
        <source>plus de %1 événements</source>
        <translation>more than %1 events</translation>
    </message>
    <message>
        <source>piste %1 : message système 0x%2 inattendu</source>
        <translation>track %1: unexpected system message 0x%2</translation>
    </message>
    <message>
        <source>piste %1 : octet de donnée invalide</source>
        <translation>track %1: invalid data byte</translation>
    </message>
    <message>
        <source>ce n'est pas un fichier MIDI</source>
        <translation>this is not a MIDI file</translation>
    </message>
    <message>
        <source>en-tête MIDI tronqué</source>
        <translation>MIDI header cut short</translation>
    </message>
    <message>
        <source>en-tête MIDI endommagé</source>
        <translation>damaged MIDI header</translation>
    </message>
    <message>
        <source>format MIDI %1 inconnu</source>
        <translation>unknown MIDI format %1</translation>
    </message>
    <message>
        <source>division MIDI nulle</source>
        <translation>MIDI time division of zero</translation>
    </message>
    <message>
        <source>fichier tronqué : %1 pistes annoncées, %2 trouvées</source>
        <translation>file cut short: %1 tracks announced, %2 found</translation>
    </message>
    <message>
        <source>piste %1 : longueur au-delà de la fin du fichier</source>
        <translation>track %1: length beyond the end of the file</translation>
    </message>
</context>
<context>
    <name>MusicXmlImport</name>
    <message>
        <source>archive MusicXML endommagée : %1</source>
        <translation>damaged MusicXML archive: %1</translation>
    </message>
    <message>
        <source>l'archive dépasse %1 Mo une fois décompressée</source>
        <translation>the archive exceeds %1 MB once uncompressed</translation>
    </message>
    <message>
        <source>lecture impossible</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>entrée illisible</source>
        <translation>unreadable entry</translation>
    </message>
    <message>
        <source>la partition « %1 » annoncée est absente</source>
        <translation>the score “%1” it announces is missing</translation>
    </message>
    <message>
        <source>aucune partition dans l'archive</source>
        <translation>no score in the archive</translation>
    </message>
    <message numerus="yes">
        <source>%n autres remarques non affichées</source>
        <translation><numerusform>%n more remark not shown</numerusform><numerusform>%n more remarks not shown</numerusform></translation>
    </message>
    <message>
        <source>la signature rythmique change (de %1 à %2, mesure %3) : un chant n'en a qu'une</source>
        <translation>the time signature changes (from %1 to %2, measure %3): a song has only one</translation>
    </message>
    <message>
        <source>la partition n'a pas de signature rythmique</source>
        <translation>the score has no time signature</translation>
    </message>
    <message>
        <source>la signature rythmique %1 n'est pas prise en charge (seules 2/4, 3/4, 4/4, 6/8, 9/8 et 12/8 le sont)</source>
        <translation>the time signature %1 is not supported (only 2/4, 3/4, 4/4, 6/8, 9/8 and 12/8 are)</translation>
    </message>
    <message>
        <source>partie « %1 » laissée de côté</source>
        <translation>part “%1” left out</translation>
    </message>
    <message>
        <source>voix %1 de la partie « %2 » laissée de côté</source>
        <translation>voice %1 of part “%2” left out</translation>
    </message>
    <message>
        <source>trop de notes une fois les reprises écrites</source>
        <translation>too many notes once the repeats are written out</translation>
    </message>
    <message>
        <source>reprise : chaque passage prend ses propres paroles</source>
        <translation>repeat: each pass takes its own words</translation>
    </message>
    <message>
        <source>accord : seule la note supérieure est gardée</source>
        <translation>chord: only the top note is kept</translation>
    </message>
    <message>
        <source>accord : seule la note inférieure est gardée</source>
        <translation>chord: only the bottom note is kept</translation>
    </message>
    <message>
        <source>notes superposées : la première est écourtée</source>
        <translation>overlapping notes: the first one is shortened</translation>
    </message>
    <message numerus="yes">
        <source>note hors de la tessiture : écrite %n octaves plus haut</source>
        <translation><numerusform>note out of range: written %n octave higher</numerusform><numerusform>note out of range: written %n octaves higher</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>note hors de la tessiture : écrite %n octaves plus bas</source>
        <translation><numerusform>note out of range: written %n octave lower</numerusform><numerusform>note out of range: written %n octaves lower</numerusform></translation>
    </message>
    <message>
        <source>rythme approché : %1 pour %2</source>
        <translation>rhythm approximated: %1 for %2</translation>
    </message>
    <message>
        <source>rythme arrondi : %1</source>
        <translation>rhythm rounded: %1</translation>
    </message>
    <message>
        <source>silence trop bref pour s'écrire : la note est tenue</source>
        <translation>rest too short to be written: the note is held</translation>
    </message>
    <message>
        <source>renvois (D.C., D.S., coda, fin) non suivis</source>
        <translation>jumps (D.C., D.S., coda, fine) not followed</translation>
    </message>
    <message>
        <source>armure inhabituelle lue comme do majeur</source>
        <translation>unusual key signature read as C major</translation>
    </message>
    <message>
        <source>mesure incomplète : les barres de mesure suivantes sont décalées</source>
        <translation>incomplete measure: the following bar lines are shifted</translation>
    </message>
    <message>
        <source>le chant dépasserait %1 mesures</source>
        <translation>the song would exceed %1 measures</translation>
    </message>
    <message>
        <source>durées hors limites : le fichier est endommagé</source>
        <translation>durations out of bounds: the file is damaged</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 : fichier de plus de %2 Mo</source>
        <translation>%1: file larger than %2 MB</translation>
    </message>
    <message>
        <source>le fichier ne contient aucun élément XML</source>
        <translation>the file contains no XML element</translation>
    </message>
    <message>
        <source>ce n'est pas une partition MusicXML (élément racine « %1 »)</source>
        <translation>this is not a MusicXML score (root element “%1”)</translation>
    </message>
    <message>
        <source>la partition ne contient aucune partie</source>
        <translation>the score contains no part</translation>
    </message>
    <message>
        <source>XML endommagé à la ligne %1 : %2</source>
        <translation>damaged XML at line %1: %2</translation>
    </message>
    <message>
        <source>plus de %1 parties</source>
        <translation>more than %1 parts</translation>
    </message>
    <message>
        <source>plus de %1 mesures</source>
        <translation>more than %1 measures</translation>
    </message>
    <message>
        <source>plus de %1 notes</source>
        <translation>more than %1 notes</translation>
    </message>
</context>
<context>
    <name>PageSound</name>
    <message>
        <source>aucune banque de sons (*.sf2) dans le dossier « %1 ».</source>
        <translation>no sound bank (*.sf2) in the folder “%1”.</translation>
    </message>
    <message>
        <source>Aucune sortie audio : le son est coupé.</source>
        <translation>No audio output: the sound is off.</translation>
    </message>
    <message>
        <source>Banque de sons « %1 » illisible.</source>
        <translation>Sound bank “%1” cannot be read.</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>La banque de sons « %1 » n'est pas un fichier SoundFont lisible : les voix resteront muettes.</source>
        <translation>The sound bank “%1” is not a readable SoundFont file: the voices will stay silent.</translation>
    </message>
    <message>
        <source>Chanter les notes : %1. Les voix jouent à l'instrument.</source>
        <translation>Sing the notes: %1. The voices are played on the instrument.</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
    <message>
        <source>the PDF writer cannot start</source>
        <translation>the PDF writer cannot start</translation>
    </message>
    <message>
        <source>the PDF writer cannot add a page</source>
        <translation>the PDF writer cannot add a page</translation>
    </message>
    <message>
        <source>the PDF writer cannot finish</source>
        <translation>the PDF writer cannot finish</translation>
    </message>
    <message>
        <source>Do dia %1</source>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>an element is taller than a page</source>
        <translation>an element is taller than a page</translation>
    </message>
</context>
<context>
    <name>PerformancePlan</name>
    <message>
        <source>cellule refusée à la ligne %1, colonne %2 (comptées depuis 0)</source>
        <translation>cell refused at row %1, column %2 (counted from 0)</translation>
    </message>
    <message>
        <source>le tempo doit être un entier supérieur à 0</source>
        <translation>the tempo must be a whole number above 0</translation>
    </message>
</context>
<context>
    <name>PianoDialog</name>
    <message>
        <source>Piano</source>
        <translation>Piano</translation>
    </message>
</context>
<context>
    <name>PlayControl</name>
    <message>
        <source>Veuillez indiquer un tempo valide.</source>
        <translation>Please enter a valid tempo.</translation>
    </message>
</context>
<context>
    <name>PracticeToolbar</name>
    <message>
        <source>Toutes les voix</source>
        <translation>All voices</translation>
    </message>
    <message>
        <source>Répétition</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Boucle</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Boucle : Play répète les mesures sélectionnées jusqu'à l'arrêt</source>
        <translation>Loop: Play repeats the selected bars until Stop</translation>
    </message>
    <message>
        <source>Tempo de travail : </source>
        <translation>Practice tempo: </translation>
    </message>
    <message>
        <source> %</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Le tempo du chant pour l'écoute et les pistes de répétition</source>
        <translation>The song's tempo for listening and for the rehearsal tracks</translation>
    </message>
    <message>
        <source>Décompte</source>
        <translation>Count-in</translation>
    </message>
    <message>
        <source>Une mesure de clics avant la première note</source>
        <translation>One bar of clicks before the first note</translation>
    </message>
    <message>
        <source>Voix : </source>
        <translation>Voice: </translation>
    </message>
    <message>
        <source>La voix mise en avant, les autres plus douces</source>
        <translation>The voice brought forward, the others softer</translation>
    </message>
    <message>
        <source>Chanter les notes</source>
        <translation>Sing the notes</translation>
    </message>
    <message>
        <source>La voix mise en avant chante ses syllabes (do, ré, mi…) au lieu de jouer ; avec « Toutes les voix », les quatre chantent</source>
        <translation>The voice brought forward sings its syllables (doh, ray, me…) instead of playing; with “All voices”, all four sing</translation>
    </message>
    <message>
        <source>Pistes de répétition…</source>
        <translation>Rehearsal tracks…</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>fichier introuvable</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>entrée « %1 » absente</source>
        <translation>entry “%1” missing</translation>
    </message>
    <message>
        <source>« %1 » n'est pas un texte</source>
        <translation>“%1” is not a text</translation>
    </message>
    <message>
        <source>« %1 » n'est pas une liste</source>
        <translation>“%1” is not a list</translation>
    </message>
    <message>
        <source>« %1 » contient autre chose que des textes</source>
        <translation>“%1” holds something other than texts</translation>
    </message>
    <message>
        <source>la valeur n'est pas un dictionnaire</source>
        <translation>the value is not a dictionary</translation>
    </message>
    <message>
        <source>« %1 » n'est pas un entier</source>
        <translation>“%1” is not an integer</translation>
    </message>
    <message>
        <source>« %1 » dépasse %2</source>
        <translation>“%1” exceeds %2</translation>
    </message>
    <message>
        <source>signature rythmique inconnue</source>
        <translation>unknown time signature</translation>
    </message>
    <message>
        <source>fichier trop volumineux</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>dossier de récupération non accessible en écriture</source>
        <translation>recovery folder not writable</translation>
    </message>
    <message>
        <source>fichier de récupération déjà pris par un autre KANTILO</source>
        <translation>recovery file already taken by another KANTILO</translation>
    </message>
    <message>
        <source>dossier de récupération inutilisable</source>
        <translation>recovery folder unusable</translation>
    </message>
    <message>
        <source>le fichier n'est pas un fichier valide pour cette application. (%1)</source>
        <translation>the file is not a valid file for this application. (%1)</translation>
    </message>
</context>
<context>
    <name>ProjectFiles</name>
    <message numerus="yes">
        <source>Importation terminée. %n endroits n'ont pas pu être écrits exactement :</source>
        <translation><numerusform>Import finished. %n place could not be written exactly:</numerusform><numerusform>Import finished. %n places could not be written exactly:</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>… et %n autres.</source>
        <translation><numerusform>… and %n more.</numerusform><numerusform>… and %n more.</numerusform></translation>
    </message>
    <message>
        <source>Fanamafisana</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Hanokatra Hira vaovao ve ianao ka hiala amin'ity hira izay manoloana anao ity ?</source>
        <translation>Start a new song and leave the one in front of you?</translation>
    </message>
    <message>
        <source>ERREUR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Mampidira Lohateny Azafady!
Veuillez entrer un Titre</source>
        <translation>Please enter a title!</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être enregistré :
%2</source>
        <translation>The file %1 could not be saved:
%2</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Enregistrement effectué</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Le fichier %1 n'est pas un fichier valide pour cette application.</source>
        <translation>The file %1 is not a valid file for this application.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être importé :
%2</source>
        <translation>The file %1 could not be imported:
%2</translation>
    </message>
    <message>
        <source>sans titre</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Enregistrer les modifications de « %1 » ?</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible (%1) : pensez à enregistrer.</source>
        <translation>Autosave failed (%1): remember to save.</translation>
    </message>
</context>
<context>
    <name>QtUserInteraction</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Don't Save</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>RehearsalCommand</name>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Le chant n'a aucune note à jouer.</source>
        <translation>The song has no note to play.</translation>
    </message>
    <message>
        <source>Pistes de répétition</source>
        <translation>Rehearsal tracks</translation>
    </message>
    <message>
        <source>Format des fichiers :</source>
        <translation>File format:</translation>
    </message>
    <message>
        <source>Chanter les notes</source>
        <translation>Sing the notes</translation>
    </message>
    <message>
        <source>Écriture des pistes de répétition…</source>
        <translation>Writing the rehearsal tracks…</translation>
    </message>
    <message>
        <source>Les pistes de répétition n'ont pas pu être écrites : %1</source>
        <translation>The rehearsal tracks could not be written: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n pistes de répétition écrites dans « %1 ».</source>
        <translation><numerusform>%n rehearsal track written in “%1”.</numerusform><numerusform>%n rehearsal tracks written in “%1”.</numerusform></translation>
    </message>
</context>
<context>
    <name>RehearsalTracks</name>
    <message>
        <source>le dossier n'existe pas</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>ce n'est pas un dossier</source>
        <translation>this is not a folder</translation>
    </message>
    <message>
        <source>on ne peut pas écrire dans ce dossier</source>
        <translation>this folder cannot be written to</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ScoreExport</name>
    <message>
        <source>tempo trop lent pour un fichier MIDI</source>
        <translation>tempo too slow for a MIDI file</translation>
    </message>
    <message>
        <source>écriture impossible (%1)</source>
        <translation>cannot write (%1)</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Lohateny :</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Paika :</source>
        <translation>Time signature:</translation>
    </message>
    <message>
        <source>Do dia</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Hafainganana (bpm) :</source>
        <translation>Tempo (bpm):</translation>
    </message>
    <message>
        <source>Hiditra</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>KANTILO version: %1</source>
        <translation>KANTILO version: %1</translation>
    </message>
</context>
<context>
    <name>SingersPage</name>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Voix</source>
        <translation>Voices</translation>
    </message>
    <message>
        <source>Tutti</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Tempo de travail</source>
        <translation>Practice tempo</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>The working tempo, %1 percent of the song's.</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Boucle</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>de</source>
        <extracomment>Before the first measure of the loop: "Loop from [1] to [8]".</extracomment>
        <translation>from</translation>
    </message>
    <message>
        <source>à</source>
        <extracomment>Before the last measure of the loop: "Loop from [1] to [8]".</extracomment>
        <translation>to</translation>
    </message>
    <message>
        <source>Boucle : première mesure</source>
        <translation>Loop: first bar</translation>
    </message>
    <message>
        <source>Boucle : dernière mesure</source>
        <translation>Loop: last bar</translation>
    </message>
    <message>
        <source>Décompte</source>
        <translation>Count-in</translation>
    </message>
    <message>
        <source>Chanter les notes</source>
        <translation>Sing the notes</translation>
    </message>
    <message>
        <source>Télécharger l'audio</source>
        <translation>Download audio</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Lecture</source>
        <extracomment>The button that starts and stops the playing.</extracomment>
        <translation>Play</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Jouer depuis la mesure %1</source>
        <translation>Play from bar %1</translation>
    </message>
    <message>
        <source>Mesure %1 sur %2</source>
        <extracomment>The measure being played, %1, of the song's %2.</extracomment>
        <translation>Bar %1 of %2</translation>
    </message>
    <message>
        <source>Chant</source>
        <extracomment>The page's title when the song has none.</extracomment>
        <translation>Song</translation>
    </message>
    <message>
        <source>Do dia %1</source>
        <extracomment>The key line: %1 is the song's key, as G or Bb.</extracomment>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>Muet : %1</source>
        <extracomment>The check box that silences voice %1.</extracomment>
        <translation>Mute: %1</translation>
    </message>
    <message>
        <source>muet</source>
        <translation>mute</translation>
    </message>
    <message>
        <source>Le chant n'a aucune note à jouer.</source>
        <translation>The song has no notes to play.</translation>
    </message>
    <message>
        <source>Préparation de l'audio…</source>
        <translation>Preparing the audio…</translation>
    </message>
    <message>
        <source>Audio enregistré : %1</source>
        <extracomment>%1 is the name of the audio file.</extracomment>
        <translation>Audio saved: %1</translation>
    </message>
    <message>
        <source>L'audio n'a pas pu être préparé.</source>
        <translation>The audio could not be prepared.</translation>
    </message>
    <message>
        <source>Chargement des sons…</source>
        <translation>Loading the sounds…</translation>
    </message>
    <message>
        <source>Les sons n'ont pas pu être chargés.</source>
        <translation>The sounds could not be loaded.</translation>
    </message>
    <message>
        <source>Chanter avec le micro</source>
        <translation>Sing with the microphone</translation>
    </message>
    <message>
        <source>Choisissez votre voix ; avec un casque, le micro n'entend que vous.</source>
        <translation>Choose your voice; with headphones, the microphone hears only you.</translation>
    </message>
    <message>
        <source>Entendre ma voix doucement</source>
        <translation>Hear my own voice softly</translation>
    </message>
    <message>
        <source>Juste à</source>
        <extracomment>Before the choice of how far from the note a sung pitch is still in tune: "In tune within [± 30 cents]".</extracomment>
        <translation>In tune within</translation>
    </message>
    <message>
        <source>± %1 cents</source>
        <extracomment>How far from the note, %1 hundredths of a semitone, a sung pitch is still in tune.</extracomment>
        <translation>± %1 cents</translation>
    </message>
    <message>
        <source>Réglages du micro : départ %1 ms, latence de sortie %2 ms, d'entrée %3 ms</source>
        <extracomment>%1: from the microphone's opening to the song's start; %2 and %3: the delays of the sound played and heard.</extracomment>
        <translation>Microphone settings: start %1 ms, output latency %2 ms, input %3 ms</translation>
    </message>
    <message>
        <source>correction (ms)</source>
        <extracomment>A number of milliseconds added to when the singer's voice is heard.</extracomment>
        <translation>correction (ms)</translation>
    </message>
    <message>
        <source>Le micro n'est pas permis : la page joue sans écouter.</source>
        <translation>The microphone is not allowed: the page plays without listening.</translation>
    </message>
    <message>
        <source>%1 notes sur %2 justes</source>
        <extracomment>%1 notes sung right of the %2 of the voice.</extracomment>
        <translation>%1 of %2 notes right</translation>
    </message>
    <message>
        <source>Recommencer</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>juste</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>in tune</translation>
    </message>
    <message>
        <source>trop haut</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>sharp</translation>
    </message>
    <message>
        <source>trop bas</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>flat</translation>
    </message>
    <message>
        <source>en avance</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>early</translation>
    </message>
    <message>
        <source>en retard</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>late</translation>
    </message>
    <message>
        <source>manquante</source>
        <extracomment>A sung note's verdict: not sung.</extracomment>
        <translation>missing</translation>
    </message>
    <message>
        <source>Mesure</source>
        <extracomment>A column of the table of sung notes.</extracomment>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Temps</source>
        <extracomment>A column of the table of sung notes.</extracomment>
        <translation>Beat</translation>
    </message>
    <message>
        <source>Syllabe</source>
        <extracomment>A column of the table of sung notes.</extracomment>
        <translation>Syllable</translation>
    </message>
    <message>
        <source>Verdict</source>
        <extracomment>A column of the table of sung notes.</extracomment>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Cents</source>
        <extracomment>A column of the table of sung notes: how far from the note, in hundredths of a semitone.</extracomment>
        <translation>Cents</translation>
    </message>
    <message>
        <source>ms</source>
        <extracomment>A column of the table of sung notes: how early or late, in milliseconds.</extracomment>
        <translation>ms</translation>
    </message>
    <message numerus="yes">
        <source>les %n syllabes et hauteurs chantées dépasseraient la taille de la page</source>
        <translation><numerusform>the %n syllable and pitch sung would make the page too large</numerusform><numerusform>the %n syllables and pitches sung would make the page too large</numerusform></translation>
    </message>
    <message>
        <source>fr</source>
        <extracomment>The language code (BCP 47) of the singers' page: the code of this translation's language.</extracomment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>SingersPageExport</name>
    <message>
        <source>Page pour les choristes</source>
        <translation>Page for the singers</translation>
    </message>
    <message>
        <source>Préparation de la page pour les choristes…</source>
        <translation>Preparing the page for the singers…</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>La page n'a pas pu être préparée : %1.</source>
        <translation>The page could not be prepared: %1.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être enregistré :
%2</source>
        <translation>The file %1 could not be saved:
%2</translation>
    </message>
    <message>
        <source>Page enregistrée. Ouvrir le dossier ?</source>
        <translation>Page saved. Open its folder?</translation>
    </message>
    <message>
        <source>Page enregistrée.
Elle ne chante pas les notes : %1. Ouvrir le dossier ?</source>
        <translation>Page saved.
It does not sing the notes: %1. Open its folder?</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>SingingBank</name>
    <message>
        <source>banque de chant introuvable : %1</source>
        <translation>singing bank not found: %1</translation>
    </message>
    <message>
        <source>banque de chant illisible : %1</source>
        <translation>unreadable singing bank: %1</translation>
    </message>
    <message>
        <source>banque de chant endommagée : %1</source>
        <translation>damaged singing bank: %1</translation>
    </message>
</context>
<context>
    <name>SolfaMainWindow</name>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>SolfaWindow</name>
    <message>
        <source>unknown time signature: %1</source>
        <translation>unknown time signature: %1</translation>
    </message>
    <message>
        <source>HIRA VAOVAO</source>
        <translation>New song</translation>
    </message>
    <message>
        <source>HANOKATRA</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>HITAHIRY</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>AVOAKA ho PDF</source>
        <translation>Export to PDF</translation>
    </message>
    <message>
        <source>Miverina Mesure voalohany</source>
        <translation>Back to the first bar</translation>
    </message>
    <message>
        <source>MESURE EO ALOHA</source>
        <translation>Previous bar</translation>
    </message>
    <message>
        <source>MANDEFA</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>MESURE MANARAKA</source>
        <translation>Next bar</translation>
    </message>
    <message>
        <source>MANAJANONA</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>HANAMPY MESURE</source>
        <translation>Add bars</translation>
    </message>
    <message>
        <source>HAMAFA MESURE</source>
        <translation>Delete the bar</translation>
    </message>
    <message>
        <source>VOLUME</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>HANOKATRA NY PIANO</source>
        <translation>Open the piano</translation>
    </message>
    <message>
        <source>FANAZAVANA</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Exporter MusicXML…</source>
        <translation>Export MusicXML…</translation>
    </message>
    <message>
        <source>Exporter MIDI…</source>
        <translation>Export MIDI…</translation>
    </message>
    <message>
        <source>Page pour les choristes…</source>
        <translation>Page for the singers…</translation>
    </message>
    <message>
        <source>Outils Solfa</source>
        <translation>Sol-fa tools</translation>
    </message>
    <message>
        <source>Timbre :</source>
        <translation>Sound:</translation>
    </message>
    <message>
        <source>Application KANTILO</source>
        <translation>KANTILO application</translation>
    </message>
    <message>
        <source>Version : %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Toromarika manokana :</source>
        <translation>Special notation:</translation>
    </message>
    <message>
        <source>Fanoratana Quart de temps asiana "," ohatra: d.r,m / d,r.m,f</source>
        <translation>Quarter beats are written with ",", for example: d.r,m / d,r.m,f</translation>
    </message>
    <message>
        <source>Fanoratana Triolet asiana "." ohatra: d.r.m</source>
        <translation>Triplets are written with ".", for example: d.r.m</translation>
    </message>
    <message>
        <source>INFO.</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Veuillez vérifier la cellule sélectionnée</source>
        <translation>Please check the selected cell</translation>
    </message>
    <message>
        <source>Importer…</source>
        <translation>Import…</translation>
    </message>
</context>
<context>
    <name>SongBook</name>
    <message>
        <source>Recueil</source>
        <translation>Song Book</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 : le chant a changé pendant la mise en page</source>
        <translation>%1: the song changed while the book was being laid out</translation>
    </message>
    <message>
        <source>aucun chant à mettre dans le recueil</source>
        <translation>no song to put in the book</translation>
    </message>
    <message>
        <source>Table des matières</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message numerus="yes">
        <source>%n chants</source>
        <translation><numerusform>%n song</numerusform><numerusform>%n songs</numerusform></translation>
    </message>
    <message>
        <source>la liste est trop grande</source>
        <translation>the list is too large</translation>
    </message>
</context>
<context>
    <name>SongBookCommand</name>
    <message>
        <source>Recueil PDF…</source>
        <translation>PDF songbook…</translation>
    </message>
</context>
<context>
    <name>SongBookDialog</name>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Ces chants ne peuvent pas être lus :
%1

Les laisser de côté ?</source>
        <translation>These songs cannot be read:
%1

Leave them out?</translation>
    </message>
    <message>
        <source>Recueil PDF</source>
        <translation>PDF songbook</translation>
    </message>
    <message>
        <source>Ajouter…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Monter</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Descendre</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Ouvrir une liste…</source>
        <translation>Open a list…</translation>
    </message>
    <message>
        <source>Enregistrer la liste…</source>
        <translation>Save the list…</translation>
    </message>
    <message>
        <source>Recueil</source>
        <translation>Songbook</translation>
    </message>
    <message>
        <source>Chants à la suite sur une même page</source>
        <translation>Songs one after another on the same page</translation>
    </message>
    <message>
        <source>Grands caractères (140 %)</source>
        <translation>Large print (140%)</translation>
    </message>
    <message>
        <source>Livret A5</source>
        <translation>A5 booklet</translation>
    </message>
    <message>
        <source>Réduire jusqu'à 80 % un chant qui déborde d'une ligne ou deux</source>
        <translation>Set a song that spills a line or two smaller, down to 80%</translation>
    </message>
    <message>
        <source>Titre du recueil</source>
        <translation>Songbook title</translation>
    </message>
    <message>
        <source>Premier numéro</source>
        <translation>First number</translation>
    </message>
    <message>
        <source>Exporter…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>La liste %1 n'a pas pu être lue :
%2</source>
        <translation>The list %1 could not be read:
%2</translation>
    </message>
    <message>
        <source>La liste %1 n'a pas pu être enregistrée :
%2</source>
        <translation>The list %1 could not be saved:
%2</translation>
    </message>
    <message>
        <source>Ajoutez au moins un chant.</source>
        <translation>Add at least one song.</translation>
    </message>
    <message>
        <source>Mise en page du recueil…</source>
        <translation>Laying out the songbook…</translation>
    </message>
    <message>
        <source>Le recueil %1 n'a pas pu être enregistré :
%2</source>
        <translation>The songbook %1 could not be saved:
%2</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Exportation effectuée avec succès.</source>
        <translation>Export completed successfully.</translation>
    </message>
</context>
<context>
    <name>SongForm</name>
    <message>
        <source>LOHATENY...</source>
        <translation>TITLE...</translation>
    </message>
    <message>
        <source>MPANORATRA...</source>
        <translation>AUTHOR...</translation>
    </message>
    <message>
        <source>Lohateny</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Nosoratan'i</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Do dia</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Hafainganana :</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Paika :</source>
        <translation>Time signature:</translation>
    </message>
</context>
<context>
    <name>SongRows</name>
    <message>
        <source>Marika</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>Mesure</source>
        <translation>Bar</translation>
    </message>
    <message>
        <source>Tonony 1</source>
        <translation>Lyrics 1</translation>
    </message>
    <message>
        <source>Tonony 2</source>
        <translation>Lyrics 2</translation>
    </message>
    <message>
        <source>Tonony 3</source>
        <translation>Lyrics 3</translation>
    </message>
    <message>
        <source>Tonony 4</source>
        <translation>Lyrics 4</translation>
    </message>
    <message>
        <source>Tonony 5</source>
        <translation>Lyrics 5</translation>
    </message>
    <message>
        <source>Tonony 6</source>
        <translation>Lyrics 6</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Chant sans titre</source>
        <translation>Untitled song</translation>
    </message>
    <message>
        <source>KANTILO s'est arrêté avant que « %1 » soit enregistré. Restaurer ce chant ?</source>
        <translation>KANTILO stopped before “%1” was saved. Restore this song?</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Le fichier de récupération %1 est endommagé ; il a été supprimé.
%2</source>
        <translation>The recovery file %1 is damaged; it has been deleted.
%2</translation>
    </message>
</context>
<context>
    <name>ValueJson</name>
    <message>
        <source>valeur trop volumineuse une fois dépliée</source>
        <translation>value too large once expanded</translation>
    </message>
    <message>
        <source>une valeur se contient elle-même</source>
        <translation>a value contains itself</translation>
    </message>
    <message>
        <source>valeurs imbriquées trop profondément</source>
        <translation>values nested too deeply</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>extra text after the value</translation>
    </message>
    <message>
        <source>JSON, octet %1 : %2</source>
        <translation>JSON, byte %1: %2</translation>
    </message>
    <message>
        <source>fin inattendue</source>
        <translation>unexpected end</translation>
    </message>
    <message>
        <source>« %1 » attendu</source>
        <translation>“%1” expected</translation>
    </message>
    <message>
        <source>seuls les objets, tableaux, textes et entiers sont pris en charge</source>
        <translation>only objects, arrays, strings and integers are supported</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>key expected</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>incomplete \u escape</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>invalid \u escape</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>unterminated string</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>control character in a string</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>lone UTF-16 surrogate</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>unknown escape</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>invalid UTF-8 text</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>les nombres à virgule ne sont pas pris en charge : %1</source>
        <translation>decimal numbers are not supported: %1</translation>
    </message>
    <message>
        <source>entier trop grand</source>
        <translation>integer too large</translation>
    </message>
    <message>
        <source>entier trop grand pour le format</source>
        <translation>integer too large for the format</translation>
    </message>
</context>
<context>
    <name>ValueStream</name>
    <message>
        <source>le flux ne commence pas par PROTO</source>
        <translation>the stream does not start with PROTO</translation>
    </message>
    <message>
        <source>version %1 non prise en charge</source>
        <translation>version %1 not supported</translation>
    </message>
    <message>
        <source>données terminées avant STOP</source>
        <translation>data ended before STOP</translation>
    </message>
    <message>
        <source>aucune valeur au sommet de la pile à STOP</source>
        <translation>no value on top of the stack at STOP</translation>
    </message>
    <message>
        <source>données tronquées à l'octet %1</source>
        <translation>data truncated at byte %1</translation>
    </message>
    <message>
        <source>%1 : pile vide</source>
        <translation>%1: empty stack</translation>
    </message>
    <message>
        <source>%1 : une marque à la place d'une valeur</source>
        <translation>%1: a mark in place of a value</translation>
    </message>
    <message>
        <source>%1 : aucune valeur au sommet de la pile</source>
        <translation>%1: no value on top of the stack</translation>
    </message>
    <message>
        <source>%1 : aucune marque</source>
        <translation>%1: no mark</translation>
    </message>
    <message>
        <source>%1 : pas de liste</source>
        <translation>%1: not a list</translation>
    </message>
    <message>
        <source>%1 : pas de dictionnaire</source>
        <translation>%1: not a dictionary</translation>
    </message>
    <message>
        <source>une clé de dictionnaire est une liste ou un dictionnaire</source>
        <translation>a dictionary key is a list or a dictionary</translation>
    </message>
    <message>
        <source>référence au mémo %1 absente</source>
        <translation>memo reference %1 missing</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide à l'octet %1</source>
        <translation>invalid UTF-8 text at byte %1</translation>
    </message>
    <message>
        <source>cadre plus long que les données</source>
        <translation>frame longer than the data</translation>
    </message>
    <message>
        <source>%1 : nombre impair de valeurs</source>
        <translation>%1: odd number of values</translation>
    </message>
    <message>
        <source>PROTO ailleurs qu'en tête, à l'octet %1</source>
        <translation>PROTO elsewhere than at the start, at byte %1</translation>
    </message>
    <message>
        <source>opcode inconnu %1 à l'octet %2</source>
        <translation>unknown opcode %1 at byte %2</translation>
    </message>
    <message>
        <source>valeurs imbriquées trop profondément</source>
        <translation>values nested too deeply</translation>
    </message>
    <message>
        <source>données trop volumineuses</source>
        <translation>data too large</translation>
    </message>
    <message>
        <source>entier trop grand pour le format</source>
        <translation>integer too large for the format</translation>
    </message>
    <message>
        <source>aucune valeur à écrire</source>
        <translation>no value to write</translation>
    </message>
    <message>
        <source>trop de valeurs</source>
        <translation>too many values</translation>
    </message>
    <message>
        <source>textes trop volumineux</source>
        <translation>texts too large</translation>
    </message>
    <message>
        <source>texte trop long</source>
        <translation>text too long</translation>
    </message>
    <message>
        <source>une clé doit être un texte ou un entier</source>
        <translation>a key must be a string or an integer</translation>
    </message>
</context>
<context>
    <name>Voice</name>
    <message>
        <source>Soprano</source>
        <translation>Soprano</translation>
    </message>
    <message>
        <source>Alto</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Ténor</source>
        <translation>Tenor</translation>
    </message>
    <message>
        <source>Basse</source>
        <translation>Bass</translation>
    </message>
</context>
<context>
    <name>VolumeDialog</name>
    <message>
        <source>Volume Soprano</source>
        <translation>Soprano volume</translation>
    </message>
    <message>
        <source>Volume Alto</source>
        <translation>Alto volume</translation>
    </message>
    <message>
        <source>Volume Tenor</source>
        <translation>Tenor volume</translation>
    </message>
    <message>
        <source>Volume Bass</source>
        <translation>Bass volume</translation>
    </message>
    <message>
        <source>Volume pour chaque voix</source>
        <translation>Volume of each voice</translation>
    </message>
    <message>
        <source>(muter)</source>
        <translation>(mute)</translation>
    </message>
</context>
</TS>
