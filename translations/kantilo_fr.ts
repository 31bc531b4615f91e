<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="mg">
<context>
    <name>AudioFile</name>
    <message>
        <source>écriture impossible (%1)</source>
        <translation>écriture impossible (%1)</translation>
    </message>
    <message>
        <source>la bibliothèque audio installée ne sait pas écrire le format %1</source>
        <translation>la bibliothèque audio installée ne sait pas écrire le format %1</translation>
    </message>
    <message>
        <source>l'encodeur MP3 ne démarre pas</source>
        <translation>l'encodeur MP3 ne démarre pas</translation>
    </message>
    <message>
        <source>l'encodeur MP3 refuse ces réglages</source>
        <translation>l'encodeur MP3 refuse ces réglages</translation>
    </message>
    <message>
        <source>banque de sons illisible : %1</source>
        <translation>banque de sons illisible : %1</translation>
    </message>
    <message>
        <source>le rendu a échoué</source>
        <translation>le rendu a échoué</translation>
    </message>
    <message>
        <source>l'encodage MP3 a échoué</source>
        <translation>l'encodage MP3 a échoué</translation>
    </message>
    <message>
        <source>préréglage %1 absent de la banque : %2</source>
        <translation>préréglage %1 absent de la banque : %2</translation>
    </message>
    <message>
        <source>écriture impossible</source>
        <translation>écriture impossible</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Affiche cette aide.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>arguments attendus : %1</source>
        <translation>arguments attendus : %1</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>pas un fichier valide pour cette application (%1)</source>
        <translation>pas un fichier valide pour cette application (%1)</translation>
    </message>
    <message>
        <source>cellules de temps : jetons, durées et vérification</source>
        <translation>cellules de temps : jetons, durées et vérification</translation>
    </message>
    <message>
        <source>hauteur d'une syllabe pour une tonalité et une voix</source>
        <translation>hauteur d'une syllabe pour une tonalité et une voix</translation>
    </message>
    <message>
        <source>indications de tonalité de la ligne des marques</source>
        <translation>indications de tonalité de la ligne des marques</translation>
    </message>
    <message>
        <source>l'arbre de valeurs brut d'un fichier de projet</source>
        <translation>l'arbre de valeurs brut d'un fichier de projet</translation>
    </message>
    <message>
        <source>écrit un arbre de valeurs en flux de valeurs</source>
        <translation>écrit un arbre de valeurs en flux de valeurs</translation>
    </message>
    <message>
        <source>un chant tel que le programme l'ouvre</source>
        <translation>un chant tel que le programme l'ouvre</translation>
    </message>
    <message>
        <source>écrit un chant</source>
        <translation>écrit un chant</translation>
    </message>
    <message>
        <source>ce que Play enverrait</source>
        <translation>ce que Play enverrait</translation>
    </message>
    <message>
        <source>joue un chant dans un fichier audio</source>
        <translation>joue un chant dans un fichier audio</translation>
    </message>
    <message>
        <source>pistes de répétition, une par voix et le tutti</source>
        <translation>pistes de répétition, une par voix et le tutti</translation>
    </message>
    <message>
        <source>exporte un chant en PDF</source>
        <translation>exporte un chant en PDF</translation>
    </message>
    <message>
        <source>un recueil de chants en un PDF</source>
        <translation>un recueil de chants en un PDF</translation>
    </message>
    <message>
        <source>une partition MusicXML en chant solfa</source>
        <translation>une partition MusicXML en chant solfa</translation>
    </message>
    <message>
        <source>exporte un chant en fichier MIDI standard</source>
        <translation>exporte un chant en fichier MIDI standard</translation>
    </message>
    <message>
        <source>exporte un chant en MusicXML</source>
        <translation>exporte un chant en MusicXML</translation>
    </message>
    <message>
        <source>la page des choristes : solfa et lecteur en un fichier HTML</source>
        <translation>la page des choristes : solfa et lecteur en un fichier HTML</translation>
    </message>
    <message>
        <source>Utilisation : kantilo-cli SOUS-COMMANDE [OPTIONS] ARGUMENTS</source>
        <translation>Utilisation : kantilo-cli SOUS-COMMANDE [OPTIONS] ARGUMENTS</translation>
    </message>
    <message>
        <source>KANTILO sans fenêtre : le compagnon en ligne de commande.</source>
        <translation>KANTILO sans fenêtre : le compagnon en ligne de commande.</translation>
    </message>
    <message>
        <source>Options :</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Affiche la version.</source>
        <translation>Affiche la version.</translation>
    </message>
    <message>
        <source>Sous-commandes :</source>
        <translation>Sous-commandes :</translation>
    </message>
    <message>
        <source>'kantilo-cli SOUS-COMMANDE --help' décrit chaque sous-commande.</source>
        <translation>'kantilo-cli SOUS-COMMANDE --help' décrit chaque sous-commande.</translation>
    </message>
    <message>
        <source>sous-commande inconnue : %1</source>
        <translation>sous-commande inconnue : %1</translation>
    </message>
</context>
<context>
    <name>CliBook</name>
    <message>
        <source>Un recueil de chants en un PDF A4 : page de titre, table des matières, chants numérotés, numéros de page, index des titres et des premiers vers, signets.</source>
        <translation>Un recueil de chants en un PDF A4 : page de titre, table des matières, chants numérotés, numéros de page, index des titres et des premiers vers, signets.</translation>
    </message>
    <message>
        <source>Les chants, un chemin par ligne, au lieu de les nommer.</source>
        <translation>Les chants, un chemin par ligne, au lieu de les nommer.</translation>
    </message>
    <message>
        <source>Le titre du recueil.</source>
        <translation>Le titre du recueil.</translation>
    </message>
    <message>
        <source>Le numéro du premier chant (1 par défaut).</source>
        <translation>Le numéro du premier chant (1 par défaut).</translation>
    </message>
    <message>
        <source>Un chant qui tient dans la place restante suit le précédent.</source>
        <translation>Un chant qui tient dans la place restante suit le précédent.</translation>
    </message>
    <message>
        <source>Tout à 140 %, pour les chanteurs âgés.</source>
        <translation>Tout à 140 %, pour les chanteurs âgés.</translation>
    </message>
    <message>
        <source>Chaque chant en taille normale, même s'il déborde d'une ligne sur une page de plus (sinon il est réduit jusqu'à 80 %).</source>
        <translation>Chaque chant en taille normale, même s'il déborde d'une ligne sur une page de plus (sinon il est réduit jusqu'à 80 %).</translation>
    </message>
    <message>
        <source>Un chant illisible est laissé de côté.</source>
        <translation>Un chant illisible est laissé de côté.</translation>
    </message>
    <message>
        <source>Un livret A5 : deux pages côte à côte sur des feuilles A4 à imprimer recto verso et à plier en deux.</source>
        <translation>Un livret A5 : deux pages côte à côte sur des feuilles A4 à imprimer recto verso et à plier en deux.</translation>
    </message>
    <message>
        <source>Le recueil à écrire.</source>
        <translation>Le recueil à écrire.</translation>
    </message>
    <message>
        <source>Les chants, dans l'ordre du recueil.</source>
        <translation>Les chants, dans l'ordre du recueil.</translation>
    </message>
    <message>
        <source>--first-number attend un nombre entier positif ou nul</source>
        <translation>--first-number attend un nombre entier positif ou nul</translation>
    </message>
    <message>
        <source>aucun chant n'est donné</source>
        <translation>aucun chant n'est donné</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1: %2 (laissé de côté)</source>
        <translation>%1: %2 (laissé de côté)</translation>
    </message>
    <message>
        <source>rien n'est écrit ; --skip-bad laisse de côté les chants illisibles</source>
        <translation>rien n'est écrit ; --skip-bad laisse de côté les chants illisibles</translation>
    </message>
</context>
<context>
    <name>CliDocuments</name>
    <message>
        <source>fichier trop volumineux</source>
        <translation>fichier trop volumineux</translation>
    </message>
    <message>
        <source>« %1 » doit être un texte</source>
        <translation>« %1 » doit être un texte</translation>
    </message>
    <message>
        <source>un objet JSON est attendu</source>
        <translation>un objet JSON est attendu</translation>
    </message>
    <message>
        <source>le titre est vide</source>
        <translation>le titre est vide</translation>
    </message>
    <message>
        <source>tonalité inconnue : %1</source>
        <translation>tonalité inconnue : %1</translation>
    </message>
    <message>
        <source>signature rythmique inconnue : %1</source>
        <translation>signature rythmique inconnue : %1</translation>
    </message>
    <message>
        <source>« rows » doit contenir 12 lignes</source>
        <translation>« rows » doit contenir 12 lignes</translation>
    </message>
    <message>
        <source>chaque ligne de « rows » doit être une liste de textes</source>
        <translation>chaque ligne de « rows » doit être une liste de textes</translation>
    </message>
    <message>
        <source>les lignes de « rows » n'ont pas toutes la même longueur</source>
        <translation>les lignes de « rows » n'ont pas toutes la même longueur</translation>
    </message>
    <message>
        <source>les lignes doivent couvrir des mesures entières de %1 colonnes</source>
        <translation>les lignes doivent couvrir des mesures entières de %1 colonnes</translation>
    </message>
    <message>
        <source>L'arbre de valeurs brut d'un fichier de projet.</source>
        <translation>L'arbre de valeurs brut d'un fichier de projet.</translation>
    </message>
    <message>
        <source>Écrit un arbre de valeurs JSON comme flux de valeurs.</source>
        <translation>Écrit un arbre de valeurs JSON comme flux de valeurs.</translation>
    </message>
    <message>
        <source>Un chant tel que le programme l'ouvre.</source>
        <translation>Un chant tel que le programme l'ouvre.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'est pas un fichier valide pour cette application. (%2)</source>
        <translation>Le fichier %1 n'est pas un fichier valide pour cette application. (%2)</translation>
    </message>
    <message>
        <source>Écrit un chant donné sous la forme de « show ».</source>
        <translation>Écrit un chant donné sous la forme de « show ».</translation>
    </message>
</context>
<context>
    <name>CliExport</name>
    <message>
        <source>Le chant à exporter.</source>
        <translation>Le chant à exporter.</translation>
    </message>
    <message>
        <source>Le fichier à écrire.</source>
        <translation>Le fichier à écrire.</translation>
    </message>
    <message>
        <source>Exporte un chant en fichier MIDI standard (type 1) : les notes que Play enverrait.</source>
        <translation>Exporte un chant en fichier MIDI standard (type 1) : les notes que Play enverrait.</translation>
    </message>
    <message>
        <source>Exporte un chant en MusicXML 4.0 (partition, non compressée).</source>
        <translation>Exporte un chant en MusicXML 4.0 (partition, non compressée).</translation>
    </message>
</context>
<context>
    <name>CliImport</name>
    <message>
        <source>Importe une partition MusicXML (.musicxml, .xml ou .mxl) en chant sol-fa. Chaque endroit qui n'a pas pu être écrit exactement est signalé sur la sortie d'erreur, une ligne JSON par endroit.</source>
        <translation>Importe une partition MusicXML (.musicxml, .xml ou .mxl) en chant sol-fa. Chaque endroit qui n'a pas pu être écrit exactement est signalé sur la sortie d'erreur, une ligne JSON par endroit.</translation>
    </message>
    <message>
        <source>La partition MusicXML.</source>
        <translation>La partition MusicXML.</translation>
    </message>
    <message>
        <source>Le chant à écrire.</source>
        <translation>Le chant à écrire.</translation>
    </message>
    <message>
        <source>Lit aussi les fichiers MIDI standard (.mid, .midi ou .kar), reconnus à leur contenu.</source>
        <translation>Lit aussi les fichiers MIDI standard (.mid, .midi ou .kar), reconnus à leur contenu.</translation>
    </message>
    <message>
        <source>Ou un fichier MIDI.</source>
        <translation>Ou un fichier MIDI.</translation>
    </message>
</context>
<context>
    <name>CliNotation</name>
    <message>
        <source>l'option --%1 attend une valeur</source>
        <translation>l'option --%1 attend une valeur</translation>
    </message>
    <message>
        <source>'kantilo-cli %1 --help' décrit la sous-commande.</source>
        <translation>'kantilo-cli %1 --help' décrit la sous-commande.</translation>
    </message>
    <message>
        <source>Découpe des cellules de temps en notes et durées, et dit si la vérification les refuse.
Sans TEXTE, lit une cellule par ligne sur l'entrée standard.</source>
        <translation>Découpe des cellules de temps en notes et durées, et dit si la vérification les refuse.
Sans TEXTE, lit une cellule par ligne sur l'entrée standard.</translation>
    </message>
    <message>
        <source>TEXTE</source>
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>le texte d'une cellule, tel quel</source>
        <translation>le texte d'une cellule, tel quel</translation>
    </message>
    <message>
        <source>Donne la hauteur de syllabes dans une tonalité et pour une voix.
Sans SYLLABE, lit une syllabe par ligne sur l'entrée standard.</source>
        <translation>Donne la hauteur de syllabes dans une tonalité et pour une voix.
Sans SYLLABE, lit une syllabe par ligne sur l'entrée standard.</translation>
    </message>
    <message>
        <source>SYLLABE</source>
        <translation>SYLLABE</translation>
    </message>
    <message>
        <source>une syllabe avec sa marque d'octave</source>
        <translation>une syllabe avec sa marque d'octave</translation>
    </message>
    <message>
        <source>la tonalité, l'une des douze (C, C#, ... B)</source>
        <translation>la tonalité, l'une des douze (C, C#, ... B)</translation>
    </message>
    <message>
        <source>TONALITE</source>
        <translation>TONALITE</translation>
    </message>
    <message>
        <source>la voix : 1 soprano, 2 alto, 3 ténor, 4 basse</source>
        <translation>la voix : 1 soprano, 2 alto, 3 ténor, 4 basse</translation>
    </message>
    <message>
        <source>--key et --voice sont obligatoires</source>
        <translation>--key et --voice sont obligatoires</translation>
    </message>
    <message>
        <source>la voix doit être 1, 2, 3 ou 4</source>
        <translation>la voix doit être 1, 2, 3 ou 4</translation>
    </message>
    <message>
        <source>tonalité inconnue : %1 (attendu : %2)</source>
        <translation>tonalité inconnue : %1 (attendu : %2)</translation>
    </message>
    <message>
        <source>Lit des marques de tonalité de la ligne des marques (« Do dia Bb »...).
Sans TEXTE, lit un texte par ligne sur l'entrée standard.</source>
        <translation>Lit des marques de tonalité de la ligne des marques (« Do dia Bb »...).
Sans TEXTE, lit un texte par ligne sur l'entrée standard.</translation>
    </message>
    <message>
        <source>le texte d'une cellule de la ligne des marques</source>
        <translation>le texte d'une cellule de la ligne des marques</translation>
    </message>
</context>
<context>
    <name>CliPdf</name>
    <message>
        <source>Exporte un chant en PDF, comme le fait le programme.</source>
        <translation>Exporte un chant en PDF, comme le fait le programme.</translation>
    </message>
    <message>
        <source>La première mesure est une anacrouse (réponse Oui).</source>
        <translation>La première mesure est une anacrouse (réponse Oui).</translation>
    </message>
    <message>
        <source>Le chant à exporter.</source>
        <translation>Le chant à exporter.</translation>
    </message>
    <message>
        <source>Le fichier PDF à écrire.</source>
        <translation>Le fichier PDF à écrire.</translation>
    </message>
</context>
<context>
    <name>CliPlayback</name>
    <message>
        <source>Commence à la mesure N (comptée depuis 1), comme Play avec le curseur dans cette mesure.</source>
        <translation>Commence à la mesure N (comptée depuis 1), comme Play avec le curseur dans cette mesure.</translation>
    </message>
    <message>
        <source>--from-measure attend un entier à partir de 1</source>
        <translation>--from-measure attend un entier à partir de 1</translation>
    </message>
    <message>
        <source>Les événements que Play enverrait, en JSON Lines.</source>
        <translation>Les événements que Play enverrait, en JSON Lines.</translation>
    </message>
    <message>
        <source>Le chant.</source>
        <translation>Le chant.</translation>
    </message>
    <message>
        <source>La banque SoundFont (par défaut celle du démarrage).</source>
        <translation>La banque SoundFont (par défaut celle du démarrage).</translation>
    </message>
    <message>
        <source>Le format : wav, flac, ogg ou mp3.</source>
        <translation>Le format : wav, flac, ogg ou mp3.</translation>
    </message>
    <message>
        <source>Le tempo de travail en pour cent du tempo du chant (25 à 200, 100 par défaut).</source>
        <translation>Le tempo de travail en pour cent du tempo du chant (25 à 200, 100 par défaut).</translation>
    </message>
    <message>
        <source>Une mesure de clics avant la première note.</source>
        <translation>Une mesure de clics avant la première note.</translation>
    </message>
    <message>
        <source>Les voix chantent leurs syllabes (do, ré, mi…) au lieu de jouer.</source>
        <translation>Les voix chantent leurs syllabes (do, ré, mi…) au lieu de jouer.</translation>
    </message>
    <message>
        <source>--tempo-percent attend un entier de 25 à 200</source>
        <translation>--tempo-percent attend un entier de 25 à 200</translation>
    </message>
    <message>
        <source>--format attend wav, flac, ogg ou mp3</source>
        <translation>--format attend wav, flac, ogg ou mp3</translation>
    </message>
    <message>
        <source>la bibliothèque audio installée ne sait pas écrire ce format</source>
        <translation>la bibliothèque audio installée ne sait pas écrire ce format</translation>
    </message>
    <message>
        <source>aucune banque de sons</source>
        <translation>aucune banque de sons</translation>
    </message>
    <message>
        <source>banque de sons introuvable</source>
        <translation>banque de sons introuvable</translation>
    </message>
    <message>
        <source>Joue le chant hors ligne dans un fichier audio (44 100 Hz, stéréo), écrit au fur et à mesure.</source>
        <translation>Joue le chant hors ligne dans un fichier audio (44 100 Hz, stéréo), écrit au fur et à mesure.</translation>
    </message>
    <message>
        <source>Le fichier audio à écrire (.wav, .flac, .ogg, .mp3).</source>
        <translation>Le fichier audio à écrire (.wav, .flac, .ogg, .mp3).</translation>
    </message>
    <message>
        <source>Les pistes de répétition : une par voix, cette voix en avant, et le tutti.</source>
        <translation>Les pistes de répétition : une par voix, cette voix en avant, et le tutti.</translation>
    </message>
    <message>
        <source>Le dossier, qui doit exister.</source>
        <translation>Le dossier, qui doit exister.</translation>
    </message>
    <message>
        <source>Les pistes à écrire, séparées par des virgules, parmi soprano,alto,tenor,bass,tutti (toutes par défaut).</source>
        <translation>Les pistes à écrire, séparées par des virgules, parmi soprano,alto,tenor,bass,tutti (toutes par défaut).</translation>
    </message>
    <message>
        <source>--voices attend des noms parmi soprano,alto,tenor,bass,tutti</source>
        <translation>--voices attend des noms parmi soprano,alto,tenor,bass,tutti</translation>
    </message>
    <message>
        <source>--voices est vide</source>
        <translation>--voices est vide</translation>
    </message>
    <message>
        <source>pistes de répétition : %1 %</source>
        <translation>pistes de répétition : %1 %</translation>
    </message>
    <message>
        <source>La page des choristes : un seul fichier HTML qui montre le solfa et joue le chant, même sans connexion.</source>
        <translation>La page des choristes : un seul fichier HTML qui montre le solfa et joue le chant, même sans connexion.</translation>
    </message>
    <message>
        <source>La page à écrire.</source>
        <translation>La page à écrire.</translation>
    </message>
    <message>
        <source>%1 ; la page ne chante pas les notes</source>
        <translation>%1 ; la page ne chante pas les notes</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>Première mesure</source>
        <translation>Première mesure</translation>
    </message>
    <message>
        <source>Anacrouse ve ny Mesure voalohany?</source>
        <translation>La première mesure est-elle une anacrouse ?</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Veuillez choisir un autre nom car un fichier ayant le même nom est encore ouvert.</source>
        <translation>Veuillez choisir un autre nom car un fichier ayant le même nom est encore ouvert.</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info.</translation>
    </message>
    <message>
        <source>Exportation effectuée avec succès.</source>
        <translation>Exportation effectuée avec succès.</translation>
    </message>
    <message>
        <source>Exportation impossible : %1.</source>
        <translation>Exportation impossible : %1.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être enregistré :
%2</source>
        <translation>Le fichier %1 n'a pas pu être enregistré :
%2</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Enregistrer sous</source>
        <translation>Enregistrer sous</translation>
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
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Pistes de répétition</source>
        <translation>Pistes de répétition</translation>
    </message>
    <message>
        <source>Page web (*.html *.htm)</source>
        <translation>Page web (*.html *.htm)</translation>
    </message>
    <message>
        <source>Liste de chants (*.txt)</source>
        <translation>Liste de chants (*.txt)</translation>
    </message>
    <message>
        <source>Ajouter des chants</source>
        <translation>Ajouter des chants</translation>
    </message>
    <message>
        <source>Ouvrir une liste</source>
        <translation>Ouvrir une liste</translation>
    </message>
    <message>
        <source>Enregistrer la liste</source>
        <translation>Enregistrer la liste</translation>
    </message>
    <message>
        <source>Enregistrer le recueil</source>
        <translation>Enregistrer le recueil</translation>
    </message>
    <message>
        <source>Partitions (*.musicxml *.xml *.mxl *.mid *.midi *.kar)</source>
        <translation>Partitions (*.musicxml *.xml *.mxl *.mid *.midi *.kar)</translation>
    </message>
    <message>
        <source>MIDI (*.mid *.midi *.kar)</source>
        <translation>MIDI (*.mid *.midi *.kar)</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Importer</translation>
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
        <translation>ténor</translation>
    </message>
    <message>
        <source>bass</source>
        <translation>basse</translation>
    </message>
    <message>
        <source>Mesure %1, %2 : %3</source>
        <translation>Mesure %1, %2 : %3</translation>
    </message>
    <message>
        <source>Mesure %1 : %2</source>
        <translation>Mesure %1 : %2</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>KANTILO ne peut pas démarrer :
%1</source>
        <translation>KANTILO ne peut pas démarrer :
%1</translation>
    </message>
</context>
<context>
    <name>MeasureCommands</name>
    <message>
        <source>Ajout mesure</source>
        <translation>Ajout mesure</translation>
    </message>
    <message>
        <source>Nombre de mesure</source>
        <translation>Nombre de mesure</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info.</translation>
    </message>
    <message>
        <source>Vous êtes déjà sur la première mesure</source>
        <translation>Vous êtes déjà sur la première mesure</translation>
    </message>
    <message>
        <source>Mesure supprimée</source>
        <translation>Mesure supprimée</translation>
    </message>
</context>
<context>
    <name>MidiImport</name>
    <message>
        <source>piste %1 : nombre de longueur variable trop long</source>
        <translation>piste %1 : nombre de longueur variable trop long</translation>
    </message>
    <message>
        <source>piste %1 tronquée</source>
        <translation>piste %1 tronquée</translation>
    </message>
    <message numerus="yes">
        <source>piste %1 : %n notes jamais terminées, fermées à la fin de la piste</source>
        <translation><numerusform>piste %1 : %n note jamais terminée, fermée à la fin de la piste</numerusform><numerusform>piste %1 : %n notes jamais terminées, fermées à la fin de la piste</numerusform></translation>
    </message>
    <message>
        <source>piste %1, canal %2</source>
        <translation>piste %1, canal %2</translation>
    </message>
    <message>
        <source>piste %1</source>
        <translation>piste %1</translation>
    </message>
    <message numerus="yes">
        <source>%n notes de batterie (canal 10) ignorées</source>
        <translation><numerusform>%n note de batterie (canal 10) ignorée</numerusform><numerusform>%n notes de batterie (canal 10) ignorées</numerusform></translation>
    </message>
    <message>
        <source>signature rythmique endommagée</source>
        <translation>signature rythmique endommagée</translation>
    </message>
    <message>
        <source>pas de signature rythmique : le chant est en 4/4</source>
        <translation>pas de signature rythmique : le chant est en 4/4</translation>
    </message>
    <message>
        <source>changement de signature rythmique (%1) ignoré : le chant reste en %2</source>
        <translation>changement de signature rythmique (%1) ignoré : le chant reste en %2</translation>
    </message>
    <message>
        <source>tempo endommagé</source>
        <translation>tempo endommagé</translation>
    </message>
    <message>
        <source>tempo nul</source>
        <translation>tempo nul</translation>
    </message>
    <message numerus="yes">
        <source>%n changements de tempo ignorés : le chant garde le tempo %1</source>
        <translation><numerusform>%n changement de tempo ignoré : le chant garde le tempo %1</numerusform><numerusform>%n changements de tempo ignorés : le chant garde le tempo %1</numerusform></translation>
    </message>
    <message>
        <source>pas d'armure : tonalité estimée d'après les notes, %1 mineur (do = %2)</source>
        <translation>pas d'armure : tonalité estimée d'après les notes, %1 mineur (do = %2)</translation>
    </message>
    <message>
        <source>pas d'armure : tonalité estimée d'après les notes, %1 majeur (do = %1)</source>
        <translation>pas d'armure : tonalité estimée d'après les notes, %1 majeur (do = %1)</translation>
    </message>
    <message>
        <source>joué à la main : notes placées sur la division du temps la plus proche jusqu'à la mesure %1</source>
        <translation>joué à la main : notes placées sur la division du temps la plus proche jusqu'à la mesure %1</translation>
    </message>
    <message>
        <source>piste « %1 » laissée de côté</source>
        <translation>piste « %1 » laissée de côté</translation>
    </message>
    <message>
        <source>une seule note pour %1 et %2 : elles chantent à l'unisson jusqu'à la mesure %3</source>
        <translation>une seule note pour %1 et %2 : elles chantent à l'unisson jusqu'à la mesure %3</translation>
    </message>
    <message>
        <source>fichier MIDI de format 2 (séquences indépendantes) non pris en charge</source>
        <translation>fichier MIDI de format 2 (séquences indépendantes) non pris en charge</translation>
    </message>
    <message>
        <source>division du temps en images SMPTE non prise en charge : seule la division en battements l'est</source>
        <translation>division du temps en images SMPTE non prise en charge : seule la division en battements l'est</translation>
    </message>
    <message>
        <source>aucune note à chanter dans le fichier</source>
        <translation>aucune note à chanter dans le fichier</translation>
    </message>
    <message>
        <source>durées hors limites : le fichier est endommagé</source>
        <translation>durées hors limites : le fichier est endommagé</translation>
    </message>
    <message>
        <source>piste %1 : statut courant sans octet de statut</source>
        <translation>piste %1 : statut courant sans octet de statut</translation>
    </message>
    <message>
        <source>plus de %1 événements</source>
        <translation>plus de %1 événements</translation>
    </message>
    <message>
        <source>piste %1 : message système 0x%2 inattendu</source>
        <translation>piste %1 : message système 0x%2 inattendu</translation>
    </message>
    <message>
        <source>piste %1 : octet de donnée invalide</source>
        <translation>piste %1 : octet de donnée invalide</translation>
    </message>
    <message>
        <source>ce n'est pas un fichier MIDI</source>
        <translation>ce n'est pas un fichier MIDI</translation>
    </message>
    <message>
        <source>en-tête MIDI tronqué</source>
        <translation>en-tête MIDI tronqué</translation>
    </message>
    <message>
        <source>en-tête MIDI endommagé</source>
        <translation>en-tête MIDI endommagé</translation>
    </message>
    <message>
        <source>format MIDI %1 inconnu</source>
        <translation>format MIDI %1 inconnu</translation>
    </message>
    <message>
        <source>division MIDI nulle</source>
        <translation>division MIDI nulle</translation>
    </message>
    <message>
        <source>fichier tronqué : %1 pistes annoncées, %2 trouvées</source>
        <translation>fichier tronqué : %1 pistes annoncées, %2 trouvées</translation>
    </message>
    <message>
        <source>piste %1 : longueur au-delà de la fin du fichier</source>
        <translation>piste %1 : longueur au-delà de la fin du fichier</translation>
    </message>
</context>
<context>
    <name>MusicXmlImport</name>
    <message>
        <source>archive MusicXML endommagée : %1</source>
        <translation>archive MusicXML endommagée : %1</translation>
    </message>
    <message>
        <source>l'archive dépasse %1 Mo une fois décompressée</source>
        <translation>l'archive dépasse %1 Mo une fois décompressée</translation>
    </message>
    <message>
        <source>lecture impossible</source>
        <translation>lecture impossible</translation>
    </message>
    <message>
        <source>entrée illisible</source>
        <translation>entrée illisible</translation>
    </message>
    <message>
        <source>la partition « %1 » annoncée est absente</source>
        <translation>la partition « %1 » annoncée est absente</translation>
    </message>
    <message>
        <source>aucune partition dans l'archive</source>
        <translation>aucune partition dans l'archive</translation>
    </message>
    <message numerus="yes">
        <source>%n autres remarques non affichées</source>
        <translation><numerusform>%n autre remarque non affichée</numerusform><numerusform>%n autres remarques non affichées</numerusform></translation>
    </message>
    <message>
        <source>la signature rythmique change (de %1 à %2, mesure %3) : un chant n'en a qu'une</source>
        <translation>la signature rythmique change (de %1 à %2, mesure %3) : un chant n'en a qu'une</translation>
    </message>
    <message>
        <source>la partition n'a pas de signature rythmique</source>
        <translation>la partition n'a pas de signature rythmique</translation>
    </message>
    <message>
        <source>la signature rythmique %1 n'est pas prise en charge (seules 2/4, 3/4, 4/4, 6/8, 9/8 et 12/8 le sont)</source>
        <translation>la signature rythmique %1 n'est pas prise en charge (seules 2/4, 3/4, 4/4, 6/8, 9/8 et 12/8 le sont)</translation>
    </message>
    <message>
        <source>partie « %1 » laissée de côté</source>
        <translation>partie « %1 » laissée de côté</translation>
    </message>
    <message>
        <source>voix %1 de la partie « %2 » laissée de côté</source>
        <translation>voix %1 de la partie « %2 » laissée de côté</translation>
    </message>
    <message>
        <source>trop de notes une fois les reprises écrites</source>
        <translation>trop de notes une fois les reprises écrites</translation>
    </message>
    <message>
        <source>reprise : chaque passage prend ses propres paroles</source>
        <translation>reprise : chaque passage prend ses propres paroles</translation>
    </message>
    <message>
        <source>accord : seule la note supérieure est gardée</source>
        <translation>accord : seule la note supérieure est gardée</translation>
    </message>
    <message>
        <source>accord : seule la note inférieure est gardée</source>
        <translation>accord : seule la note inférieure est gardée</translation>
    </message>
    <message>
        <source>notes superposées : la première est écourtée</source>
        <translation>notes superposées : la première est écourtée</translation>
    </message>
    <message numerus="yes">
        <source>note hors de la tessiture : écrite %n octaves plus haut</source>
        <translation><numerusform>note hors de la tessiture : écrite %n octave plus haut</numerusform><numerusform>note hors de la tessiture : écrite %n octaves plus haut</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>note hors de la tessiture : écrite %n octaves plus bas</source>
        <translation><numerusform>note hors de la tessiture : écrite %n octave plus bas</numerusform><numerusform>note hors de la tessiture : écrite %n octaves plus bas</numerusform></translation>
    </message>
    <message>
        <source>rythme approché : %1 pour %2</source>
        <translation>rythme approché : %1 pour %2</translation>
    </message>
    <message>
        <source>rythme arrondi : %1</source>
        <translation>rythme arrondi : %1</translation>
    </message>
    <message>
        <source>silence trop bref pour s'écrire : la note est tenue</source>
        <translation>silence trop bref pour s'écrire : la note est tenue</translation>
    </message>
    <message>
        <source>renvois (D.C., D.S., coda, fin) non suivis</source>
        <translation>renvois (D.C., D.S., coda, fin) non suivis</translation>
    </message>
    <message>
        <source>armure inhabituelle lue comme do majeur</source>
        <translation>armure inhabituelle lue comme do majeur</translation>
    </message>
    <message>
        <source>mesure incomplète : les barres de mesure suivantes sont décalées</source>
        <translation>mesure incomplète : les barres de mesure suivantes sont décalées</translation>
    </message>
    <message>
        <source>le chant dépasserait %1 mesures</source>
        <translation>le chant dépasserait %1 mesures</translation>
    </message>
    <message>
        <source>durées hors limites : le fichier est endommagé</source>
        <translation>durées hors limites : le fichier est endommagé</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 : fichier de plus de %2 Mo</source>
        <translation>%1 : fichier de plus de %2 Mo</translation>
    </message>
    <message>
        <source>le fichier ne contient aucun élément XML</source>
        <translation>le fichier ne contient aucun élément XML</translation>
    </message>
    <message>
        <source>ce n'est pas une partition MusicXML (élément racine « %1 »)</source>
        <translation>ce n'est pas une partition MusicXML (élément racine « %1 »)</translation>
    </message>
    <message>
        <source>la partition ne contient aucune partie</source>
        <translation>la partition ne contient aucune partie</translation>
    </message>
    <message>
        <source>XML endommagé à la ligne %1 : %2</source>
        <translation>XML endommagé à la ligne %1 : %2</translation>
    </message>
    <message>
        <source>plus de %1 parties</source>
        <translation>plus de %1 parties</translation>
    </message>
    <message>
        <source>plus de %1 mesures</source>
        <translation>plus de %1 mesures</translation>
    </message>
    <message>
        <source>plus de %1 notes</source>
        <translation>plus de %1 notes</translation>
    </message>
</context>
<context>
    <name>PageSound</name>
    <message>
        <source>aucune banque de sons (*.sf2) dans le dossier « %1 ».</source>
        <translation>aucune banque de sons (*.sf2) dans le dossier « %1 ».</translation>
    </message>
    <message>
        <source>Aucune sortie audio : le son est coupé.</source>
        <translation>Aucune sortie audio : le son est coupé.</translation>
    </message>
    <message>
        <source>Banque de sons « %1 » illisible.</source>
        <translation>Banque de sons « %1 » illisible.</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>La banque de sons « %1 » n'est pas un fichier SoundFont lisible : les voix resteront muettes.</source>
        <translation>La banque de sons « %1 » n'est pas un fichier SoundFont lisible : les voix resteront muettes.</translation>
    </message>
    <message>
        <source>Chanter les notes : %1. Les voix jouent à l'instrument.</source>
        <translation>Chanter les notes : %1. Les voix jouent à l'instrument.</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
    <message>
        <source>the PDF writer cannot start</source>
        <translation>impossible de démarrer l'écriture du PDF</translation>
    </message>
    <message>
        <source>the PDF writer cannot add a page</source>
        <translation>impossible d'ajouter une page au PDF</translation>
    </message>
    <message>
        <source>the PDF writer cannot finish</source>
        <translation>impossible de terminer l'écriture du PDF</translation>
    </message>
    <message>
        <source>Do dia %1</source>
        <translation>Do dia %1</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>an element is taller than a page</source>
        <translation>un élément est plus haut qu'une page</translation>
    </message>
</context>
<context>
    <name>PerformancePlan</name>
    <message>
        <source>cellule refusée à la ligne %1, colonne %2 (comptées depuis 0)</source>
        <translation>cellule refusée à la ligne %1, colonne %2 (comptées depuis 0)</translation>
    </message>
    <message>
        <source>le tempo doit être un entier supérieur à 0</source>
        <translation>le tempo doit être un entier supérieur à 0</translation>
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
        <translation>Veuillez indiquer un tempo valide.</translation>
    </message>
</context>
<context>
    <name>PracticeToolbar</name>
    <message>
        <source>Toutes les voix</source>
        <translation>Toutes les voix</translation>
    </message>
    <message>
        <source>Répétition</source>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>Boucle</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Boucle : Play répète les mesures sélectionnées jusqu'à l'arrêt</source>
        <translation>Boucle : Play répète les mesures sélectionnées jusqu'à l'arrêt</translation>
    </message>
    <message>
        <source>Tempo de travail : </source>
        <translation>Tempo de travail : </translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Le tempo du chant pour l'écoute et les pistes de répétition</source>
        <translation>Le tempo du chant pour l'écoute et les pistes de répétition</translation>
    </message>
    <message>
        <source>Décompte</source>
        <translation>Décompte</translation>
    </message>
    <message>
        <source>Une mesure de clics avant la première note</source>
        <translation>Une mesure de clics avant la première note</translation>
    </message>
    <message>
        <source>Voix : </source>
        <translation>Voix : </translation>
    </message>
    <message>
        <source>La voix mise en avant, les autres plus douces</source>
        <translation>La voix mise en avant, les autres plus douces</translation>
    </message>
    <message>
        <source>Chanter les notes</source>
        <translation>Chanter les notes</translation>
    </message>
    <message>
        <source>La voix mise en avant chante ses syllabes (do, ré, mi…) au lieu de jouer ; avec « Toutes les voix », les quatre chantent</source>
        <translation>La voix mise en avant chante ses syllabes (do, ré, mi…) au lieu de jouer ; avec « Toutes les voix », les quatre chantent</translation>
    </message>
    <message>
        <source>Pistes de répétition…</source>
        <translation>Pistes de répétition…</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>fichier introuvable</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>entrée « %1 » absente</source>
        <translation>entrée « %1 » absente</translation>
    </message>
    <message>
        <source>« %1 » n'est pas un texte</source>
        <translation>« %1 » n'est pas un texte</translation>
    </message>
    <message>
        <source>« %1 » n'est pas une liste</source>
        <translation>« %1 » n'est pas une liste</translation>
    </message>
    <message>
        <source>« %1 » contient autre chose que des textes</source>
        <translation>« %1 » contient autre chose que des textes</translation>
    </message>
    <message>
        <source>la valeur n'est pas un dictionnaire</source>
        <translation>la valeur n'est pas un dictionnaire</translation>
    </message>
    <message>
        <source>« %1 » n'est pas un entier</source>
        <translation>« %1 » n'est pas un entier</translation>
    </message>
    <message>
        <source>« %1 » dépasse %2</source>
        <translation>« %1 » dépasse %2</translation>
    </message>
    <message>
        <source>signature rythmique inconnue</source>
        <translation>signature rythmique inconnue</translation>
    </message>
    <message>
        <source>fichier trop volumineux</source>
        <translation>fichier trop volumineux</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>dossier de récupération non accessible en écriture</source>
        <translation>dossier de récupération non accessible en écriture</translation>
    </message>
    <message>
        <source>fichier de récupération déjà pris par un autre KANTILO</source>
        <translation>fichier de récupération déjà pris par un autre KANTILO</translation>
    </message>
    <message>
        <source>dossier de récupération inutilisable</source>
        <translation>dossier de récupération inutilisable</translation>
    </message>
    <message>
        <source>le fichier n'est pas un fichier valide pour cette application. (%1)</source>
        <translation>le fichier n'est pas un fichier valide pour cette application. (%1)</translation>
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
        <translation><numerusform>… et %n autre.</numerusform><numerusform>… et %n autres.</numerusform></translation>
    </message>
    <message>
        <source>Fanamafisana</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Hanokatra Hira vaovao ve ianao ka hiala amin'ity hira izay manoloana anao ity ?</source>
        <translation>Commencer un nouveau chant et quitter celui qui est ouvert ?</translation>
    </message>
    <message>
        <source>ERREUR</source>
        <translation>ERREUR</translation>
    </message>
    <message>
        <source>Mampidira Lohateny Azafady!
Veuillez entrer un Titre</source>
        <translation>Veuillez entrer un titre !</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être enregistré :
%2</source>
        <translation>Le fichier %1 n'a pas pu être enregistré :
%2</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info.</translation>
    </message>
    <message>
        <source>Enregistrement effectué</source>
        <translation>Enregistrement effectué</translation>
    </message>
    <message>
        <source>Le fichier %1 n'est pas un fichier valide pour cette application.</source>
        <translation>Le fichier %1 n'est pas un fichier valide pour cette application.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être importé :
%2</source>
        <translation>Le fichier %1 n'a pas pu être importé :
%2</translation>
    </message>
    <message>
        <source>sans titre</source>
        <translation>sans titre</translation>
    </message>
    <message>
        <source>Enregistrer les modifications de « %1 » ?</source>
        <translation>Enregistrer les modifications de « %1 » ?</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible (%1) : pensez à enregistrer.</source>
        <translation>Sauvegarde automatique impossible (%1) : pensez à enregistrer.</translation>
    </message>
</context>
<context>
    <name>QtUserInteraction</name>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Ne pas enregistrer</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>RehearsalCommand</name>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info.</translation>
    </message>
    <message>
        <source>Le chant n'a aucune note à jouer.</source>
        <translation>Le chant n'a aucune note à jouer.</translation>
    </message>
    <message>
        <source>Pistes de répétition</source>
        <translation>Pistes de répétition</translation>
    </message>
    <message>
        <source>Format des fichiers :</source>
        <translation>Format des fichiers :</translation>
    </message>
    <message>
        <source>Chanter les notes</source>
        <translation>Chanter les notes</translation>
    </message>
    <message>
        <source>Écriture des pistes de répétition…</source>
        <translation>Écriture des pistes de répétition…</translation>
    </message>
    <message>
        <source>Les pistes de répétition n'ont pas pu être écrites : %1</source>
        <translation>Les pistes de répétition n'ont pas pu être écrites : %1</translation>
    </message>
    <message numerus="yes">
        <source>%n pistes de répétition écrites dans « %1 ».</source>
        <translation><numerusform>%n piste de répétition écrite dans « %1 ».</numerusform><numerusform>%n pistes de répétition écrites dans « %1 ».</numerusform></translation>
    </message>
</context>
<context>
    <name>RehearsalTracks</name>
    <message>
        <source>le dossier n'existe pas</source>
        <translation>le dossier n'existe pas</translation>
    </message>
    <message>
        <source>ce n'est pas un dossier</source>
        <translation>ce n'est pas un dossier</translation>
    </message>
    <message>
        <source>on ne peut pas écrire dans ce dossier</source>
        <translation>on ne peut pas écrire dans ce dossier</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>ScoreExport</name>
    <message>
        <source>tempo trop lent pour un fichier MIDI</source>
        <translation>tempo trop lent pour un fichier MIDI</translation>
    </message>
    <message>
        <source>écriture impossible (%1)</source>
        <translation>écriture impossible (%1)</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Lohateny :</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Paika :</source>
        <translation>Mesure :</translation>
    </message>
    <message>
        <source>Do dia</source>
        <translation>Tonalité</translation>
    </message>
    <message>
        <source>Hafainganana (bpm) :</source>
        <translation>Tempo (bpm) :</translation>
    </message>
    <message>
        <source>Hiditra</source>
        <translation>Entrer</translation>
    </message>
    <message>
        <source>KANTILO version: %1</source>
        <translation>KANTILO version : %1</translation>
    </message>
</context>
<context>
    <name>SingersPage</name>
    <message>
        <source>Réglages</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Voix</source>
        <translation>Voix</translation>
    </message>
    <message>
        <source>Tutti</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Tempo de travail</source>
        <translation>Tempo de travail</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>The working tempo, %1 percent of the song's.</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Boucle</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>de</source>
        <extracomment>Before the first measure of the loop: "Loop from [1] to [8]".</extracomment>
        <translation>de</translation>
    </message>
    <message>
        <source>à</source>
        <extracomment>Before the last measure of the loop: "Loop from [1] to [8]".</extracomment>
        <translation>à</translation>
    </message>
    <message>
        <source>Boucle : première mesure</source>
        <translation>Boucle : première mesure</translation>
    </message>
    <message>
        <source>Boucle : dernière mesure</source>
        <translation>Boucle : dernière mesure</translation>
    </message>
    <message>
        <source>Décompte</source>
        <translation>Décompte</translation>
    </message>
    <message>
        <source>Chanter les notes</source>
        <translation>Chanter les notes</translation>
    </message>
    <message>
        <source>Télécharger l'audio</source>
        <translation>Télécharger l'audio</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>Partition</translation>
    </message>
    <message>
        <source>Lecture</source>
        <extracomment>The button that starts and stops the playing.</extracomment>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Jouer depuis la mesure %1</source>
        <translation>Jouer depuis la mesure %1</translation>
    </message>
    <message>
        <source>Mesure %1 sur %2</source>
        <extracomment>The measure being played, %1, of the song's %2.</extracomment>
        <translation>Mesure %1 sur %2</translation>
    </message>
    <message>
        <source>Chant</source>
        <extracomment>The page's title when the song has none.</extracomment>
        <translation>Chant</translation>
    </message>
    <message>
        <source>Do dia %1</source>
        <extracomment>The key line: %1 is the song's key, as G or Bb.</extracomment>
        <translation>Do dia %1</translation>
    </message>
    <message>
        <source>Muet : %1</source>
        <extracomment>The check box that silences voice %1.</extracomment>
        <translation>Muet : %1</translation>
    </message>
    <message>
        <source>muet</source>
        <translation>muet</translation>
    </message>
    <message>
        <source>Le chant n'a aucune note à jouer.</source>
        <translation>Le chant n'a aucune note à jouer.</translation>
    </message>
    <message>
        <source>Préparation de l'audio…</source>
        <translation>Préparation de l'audio…</translation>
    </message>
    <message>
        <source>Audio enregistré : %1</source>
        <extracomment>%1 is the name of the audio file.</extracomment>
        <translation>Audio enregistré : %1</translation>
    </message>
    <message>
        <source>L'audio n'a pas pu être préparé.</source>
        <translation>L'audio n'a pas pu être préparé.</translation>
    </message>
    <message>
        <source>Chargement des sons…</source>
        <translation>Chargement des sons…</translation>
    </message>
    <message>
        <source>Les sons n'ont pas pu être chargés.</source>
        <translation>Les sons n'ont pas pu être chargés.</translation>
    </message>
    <message>
        <source>Chanter avec le micro</source>
        <translation>Chanter avec le micro</translation>
    </message>
    <message>
        <source>Choisissez votre voix ; avec un casque, le micro n'entend que vous.</source>
        <translation>Choisissez votre voix ; avec un casque, le micro n'entend que vous.</translation>
    </message>
    <message>
        <source>Entendre ma voix doucement</source>
        <translation>Entendre ma voix doucement</translation>
    </message>
    <message>
        <source>Juste à</source>
        <extracomment>Before the choice of how far from the note a sung pitch is still in tune: "In tune within [± 30 cents]".</extracomment>
        <translation>Juste à</translation>
    </message>
    <message>
        <source>± %1 cents</source>
        <extracomment>How far from the note, %1 hundredths of a semitone, a sung pitch is still in tune.</extracomment>
        <translation>± %1 cents</translation>
    </message>
    <message>
        <source>Réglages du micro : départ %1 ms, latence de sortie %2 ms, d'entrée %3 ms</source>
        <extracomment>%1: from the microphone's opening to the song's start; %2 and %3: the delays of the sound played and heard.</extracomment>
        <translation>Réglages du micro : départ %1 ms, latence de sortie %2 ms, d'entrée %3 ms</translation>
    </message>
    <message>
        <source>correction (ms)</source>
        <extracomment>A number of milliseconds added to when the singer's voice is heard.</extracomment>
        <translation>correction (ms)</translation>
    </message>
    <message>
        <source>Le micro n'est pas permis : la page joue sans écouter.</source>
        <translation>Le micro n'est pas permis : la page joue sans écouter.</translation>
    </message>
    <message>
        <source>%1 notes sur %2 justes</source>
        <extracomment>%1 notes sung right of the %2 of the voice.</extracomment>
        <translation>%1 notes sur %2 justes</translation>
    </message>
    <message>
        <source>Recommencer</source>
        <translation>Recommencer</translation>
    </message>
    <message>
        <source>juste</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>juste</translation>
    </message>
    <message>
        <source>trop haut</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>trop haut</translation>
    </message>
    <message>
        <source>trop bas</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>trop bas</translation>
    </message>
    <message>
        <source>en avance</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>en avance</translation>
    </message>
    <message>
        <source>en retard</source>
        <extracomment>A sung note's verdict.</extracomment>
        <translation>en retard</translation>
    </message>
    <message>
        <source>manquante</source>
        <extracomment>A sung note's verdict: not sung.</extracomment>
        <translation>manquante</translation>
    </message>
    <message>
        <source>Mesure</source>
        <extracomment>A column of the table of sung notes.</extracomment>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Temps</source>
        <extracomment>A column of the table of sung notes.</extracomment>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Syllabe</source>
        <extracomment>A column of the table of sung notes.</extracomment>
        <translation>Syllabe</translation>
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
        <translation><numerusform>la %n syllabe et hauteur chantée dépasserait la taille de la page</numerusform><numerusform>les %n syllabes et hauteurs chantées dépasseraient la taille de la page</numerusform></translation>
    </message>
    <message>
        <source>fr</source>
        <extracomment>The language code (BCP 47) of the singers' page: the code of this translation's language.</extracomment>
        <translation>fr</translation>
    </message>
</context>
<context>
    <name>SingersPageExport</name>
    <message>
        <source>Page pour les choristes</source>
        <translation>Page pour les choristes</translation>
    </message>
    <message>
        <source>Préparation de la page pour les choristes…</source>
        <translation>Préparation de la page pour les choristes…</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>La page n'a pas pu être préparée : %1.</source>
        <translation>La page n'a pas pu être préparée : %1.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être enregistré :
%2</source>
        <translation>Le fichier %1 n'a pas pu être enregistré :
%2</translation>
    </message>
    <message>
        <source>Page enregistrée. Ouvrir le dossier ?</source>
        <translation>Page enregistrée. Ouvrir le dossier ?</translation>
    </message>
    <message>
        <source>Page enregistrée.
Elle ne chante pas les notes : %1. Ouvrir le dossier ?</source>
        <translation>Page enregistrée.
Elle ne chante pas les notes : %1. Ouvrir le dossier ?</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info.</translation>
    </message>
</context>
<context>
    <name>SingingBank</name>
    <message>
        <source>banque de chant introuvable : %1</source>
        <translation>banque de chant introuvable : %1</translation>
    </message>
    <message>
        <source>banque de chant illisible : %1</source>
        <translation>banque de chant illisible : %1</translation>
    </message>
    <message>
        <source>banque de chant endommagée : %1</source>
        <translation>banque de chant endommagée : %1</translation>
    </message>
</context>
<context>
    <name>SolfaMainWindow</name>
    <message>
        <source>Quitter</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Langue</translation>
    </message>
</context>
<context>
    <name>SolfaWindow</name>
    <message>
        <source>unknown time signature: %1</source>
        <translation>signature rythmique inconnue : %1</translation>
    </message>
    <message>
        <source>HIRA VAOVAO</source>
        <translation>Nouveau chant</translation>
    </message>
    <message>
        <source>HANOKATRA</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>HITAHIRY</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>AVOAKA ho PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>Miverina Mesure voalohany</source>
        <translation>Revenir à la première mesure</translation>
    </message>
    <message>
        <source>MESURE EO ALOHA</source>
        <translation>Mesure précédente</translation>
    </message>
    <message>
        <source>MANDEFA</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>MESURE MANARAKA</source>
        <translation>Mesure suivante</translation>
    </message>
    <message>
        <source>MANAJANONA</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>HANAMPY MESURE</source>
        <translation>Ajouter des mesures</translation>
    </message>
    <message>
        <source>HAMAFA MESURE</source>
        <translation>Supprimer la mesure</translation>
    </message>
    <message>
        <source>VOLUME</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>HANOKATRA NY PIANO</source>
        <translation>Ouvrir le piano</translation>
    </message>
    <message>
        <source>FANAZAVANA</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Exporter MusicXML…</source>
        <translation>Exporter MusicXML…</translation>
    </message>
    <message>
        <source>Exporter MIDI…</source>
        <translation>Exporter MIDI…</translation>
    </message>
    <message>
        <source>Page pour les choristes…</source>
        <translation>Page pour les choristes…</translation>
    </message>
    <message>
        <source>Outils Solfa</source>
        <translation>Outils Solfa</translation>
    </message>
    <message>
        <source>Timbre :</source>
        <translation>Timbre :</translation>
    </message>
    <message>
        <source>Application KANTILO</source>
        <translation>Application KANTILO</translation>
    </message>
    <message>
        <source>Version : %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Toromarika manokana :</source>
        <translation>Notations particulières :</translation>
    </message>
    <message>
        <source>Fanoratana Quart de temps asiana "," ohatra: d.r,m / d,r.m,f</source>
        <translation>Les quarts de temps s'écrivent avec ",", par exemple : d.r,m / d,r.m,f</translation>
    </message>
    <message>
        <source>Fanoratana Triolet asiana "." ohatra: d.r.m</source>
        <translation>Les triolets s'écrivent avec ".", par exemple : d.r.m</translation>
    </message>
    <message>
        <source>INFO.</source>
        <translation>INFO.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Veuillez vérifier la cellule sélectionnée</source>
        <translation>Veuillez vérifier la cellule sélectionnée</translation>
    </message>
    <message>
        <source>Importer…</source>
        <translation>Importer…</translation>
    </message>
</context>
<context>
    <name>SongBook</name>
    <message>
        <source>Recueil</source>
        <translation>Recueil</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 : le chant a changé pendant la mise en page</source>
        <translation>%1 : le chant a changé pendant la mise en page</translation>
    </message>
    <message>
        <source>aucun chant à mettre dans le recueil</source>
        <translation>aucun chant à mettre dans le recueil</translation>
    </message>
    <message>
        <source>Table des matières</source>
        <translation>Table des matières</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message numerus="yes">
        <source>%n chants</source>
        <translation><numerusform>%n chant</numerusform><numerusform>%n chants</numerusform></translation>
    </message>
    <message>
        <source>la liste est trop grande</source>
        <translation>la liste est trop grande</translation>
    </message>
</context>
<context>
    <name>SongBookCommand</name>
    <message>
        <source>Recueil PDF…</source>
        <translation>Recueil PDF…</translation>
    </message>
</context>
<context>
    <name>SongBookDialog</name>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Ces chants ne peuvent pas être lus :
%1

Les laisser de côté ?</source>
        <translation>Ces chants ne peuvent pas être lus :
%1

Les laisser de côté ?</translation>
    </message>
    <message>
        <source>Recueil PDF</source>
        <translation>Recueil PDF</translation>
    </message>
    <message>
        <source>Ajouter…</source>
        <translation>Ajouter…</translation>
    </message>
    <message>
        <source>Retirer</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Monter</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Descendre</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Ouvrir une liste…</source>
        <translation>Ouvrir une liste…</translation>
    </message>
    <message>
        <source>Enregistrer la liste…</source>
        <translation>Enregistrer la liste…</translation>
    </message>
    <message>
        <source>Recueil</source>
        <translation>Recueil</translation>
    </message>
    <message>
        <source>Chants à la suite sur une même page</source>
        <translation>Chants à la suite sur une même page</translation>
    </message>
    <message>
        <source>Grands caractères (140 %)</source>
        <translation>Grands caractères (140 %)</translation>
    </message>
    <message>
        <source>Livret A5</source>
        <translation>Livret A5</translation>
    </message>
    <message>
        <source>Réduire jusqu'à 80 % un chant qui déborde d'une ligne ou deux</source>
        <translation>Réduire jusqu'à 80 % un chant qui déborde d'une ligne ou deux</translation>
    </message>
    <message>
        <source>Titre du recueil</source>
        <translation>Titre du recueil</translation>
    </message>
    <message>
        <source>Premier numéro</source>
        <translation>Premier numéro</translation>
    </message>
    <message>
        <source>Exporter…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>La liste %1 n'a pas pu être lue :
%2</source>
        <translation>La liste %1 n'a pas pu être lue :
%2</translation>
    </message>
    <message>
        <source>La liste %1 n'a pas pu être enregistrée :
%2</source>
        <translation>La liste %1 n'a pas pu être enregistrée :
%2</translation>
    </message>
    <message>
        <source>Ajoutez au moins un chant.</source>
        <translation>Ajoutez au moins un chant.</translation>
    </message>
    <message>
        <source>Mise en page du recueil…</source>
        <translation>Mise en page du recueil…</translation>
    </message>
    <message>
        <source>Le recueil %1 n'a pas pu être enregistré :
%2</source>
        <translation>Le recueil %1 n'a pas pu être enregistré :
%2</translation>
    </message>
    <message>
        <source>Info.</source>
        <translation>Info.</translation>
    </message>
    <message>
        <source>Exportation effectuée avec succès.</source>
        <translation>Exportation effectuée avec succès.</translation>
    </message>
</context>
<context>
    <name>SongForm</name>
    <message>
        <source>LOHATENY...</source>
        <translation>TITRE...</translation>
    </message>
    <message>
        <source>MPANORATRA...</source>
        <translation>AUTEUR...</translation>
    </message>
    <message>
        <source>Lohateny</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Nosoratan'i</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Do dia</source>
        <translation>Tonalité</translation>
    </message>
    <message>
        <source>Hafainganana :</source>
        <translation>Tempo :</translation>
    </message>
    <message>
        <source>Paika :</source>
        <translation>Mesure :</translation>
    </message>
</context>
<context>
    <name>SongRows</name>
    <message>
        <source>Marika</source>
        <translation>Marques</translation>
    </message>
    <message>
        <source>Mesure</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Tonony 1</source>
        <translation>Paroles 1</translation>
    </message>
    <message>
        <source>Tonony 2</source>
        <translation>Paroles 2</translation>
    </message>
    <message>
        <source>Tonony 3</source>
        <translation>Paroles 3</translation>
    </message>
    <message>
        <source>Tonony 4</source>
        <translation>Paroles 4</translation>
    </message>
    <message>
        <source>Tonony 5</source>
        <translation>Paroles 5</translation>
    </message>
    <message>
        <source>Tonony 6</source>
        <translation>Paroles 6</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Chant sans titre</source>
        <translation>Chant sans titre</translation>
    </message>
    <message>
        <source>KANTILO s'est arrêté avant que « %1 » soit enregistré. Restaurer ce chant ?</source>
        <translation>KANTILO s'est arrêté avant que « %1 » soit enregistré. Restaurer ce chant ?</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Le fichier de récupération %1 est endommagé ; il a été supprimé.
%2</source>
        <translation>Le fichier de récupération %1 est endommagé ; il a été supprimé.
%2</translation>
    </message>
</context>
<context>
    <name>ValueJson</name>
    <message>
        <source>valeur trop volumineuse une fois dépliée</source>
        <translation>valeur trop volumineuse une fois dépliée</translation>
    </message>
    <message>
        <source>une valeur se contient elle-même</source>
        <translation>une valeur se contient elle-même</translation>
    </message>
    <message>
        <source>valeurs imbriquées trop profondément</source>
        <translation>valeurs imbriquées trop profondément</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>texte en trop après la valeur</translation>
    </message>
    <message>
        <source>JSON, octet %1 : %2</source>
        <translation>JSON, octet %1 : %2</translation>
    </message>
    <message>
        <source>fin inattendue</source>
        <translation>fin inattendue</translation>
    </message>
    <message>
        <source>« %1 » attendu</source>
        <translation>« %1 » attendu</translation>
    </message>
    <message>
        <source>seuls les objets, tableaux, textes et entiers sont pris en charge</source>
        <translation>seuls les objets, tableaux, textes et entiers sont pris en charge</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>clé attendue</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>échappement \u incomplet</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>échappement \u invalide</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>texte non terminé</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>caractère de contrôle dans un texte</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>demi-caractère UTF-16 isolé</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>échappement inconnu</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>texte UTF-8 invalide</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>nombre invalide</translation>
    </message>
    <message>
        <source>les nombres à virgule ne sont pas pris en charge : %1</source>
        <translation>les nombres à virgule ne sont pas pris en charge : %1</translation>
    </message>
    <message>
        <source>entier trop grand</source>
        <translation>entier trop grand</translation>
    </message>
    <message>
        <source>entier trop grand pour le format</source>
        <translation>entier trop grand pour le format</translation>
    </message>
</context>
<context>
    <name>ValueStream</name>
    <message>
        <source>le flux ne commence pas par PROTO</source>
        <translation>le flux ne commence pas par PROTO</translation>
    </message>
    <message>
        <source>version %1 non prise en charge</source>
        <translation>version %1 non prise en charge</translation>
    </message>
    <message>
        <source>données terminées avant STOP</source>
        <translation>données terminées avant STOP</translation>
    </message>
    <message>
        <source>aucune valeur au sommet de la pile à STOP</source>
        <translation>aucune valeur au sommet de la pile à STOP</translation>
    </message>
    <message>
        <source>données tronquées à l'octet %1</source>
        <translation>données tronquées à l'octet %1</translation>
    </message>
    <message>
        <source>%1 : pile vide</source>
        <translation>%1 : pile vide</translation>
    </message>
    <message>
        <source>%1 : une marque à la place d'une valeur</source>
        <translation>%1 : une marque à la place d'une valeur</translation>
    </message>
    <message>
        <source>%1 : aucune valeur au sommet de la pile</source>
        <translation>%1 : aucune valeur au sommet de la pile</translation>
    </message>
    <message>
        <source>%1 : aucune marque</source>
        <translation>%1 : aucune marque</translation>
    </message>
    <message>
        <source>%1 : pas de liste</source>
        <translation>%1 : pas de liste</translation>
    </message>
    <message>
        <source>%1 : pas de dictionnaire</source>
        <translation>%1 : pas de dictionnaire</translation>
    </message>
    <message>
        <source>une clé de dictionnaire est une liste ou un dictionnaire</source>
        <translation>une clé de dictionnaire est une liste ou un dictionnaire</translation>
    </message>
    <message>
        <source>référence au mémo %1 absente</source>
        <translation>référence au mémo %1 absente</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide à l'octet %1</source>
        <translation>texte UTF-8 invalide à l'octet %1</translation>
    </message>
    <message>
        <source>cadre plus long que les données</source>
        <translation>cadre plus long que les données</translation>
    </message>
    <message>
        <source>%1 : nombre impair de valeurs</source>
        <translation>%1 : nombre impair de valeurs</translation>
    </message>
    <message>
        <source>PROTO ailleurs qu'en tête, à l'octet %1</source>
        <translation>PROTO ailleurs qu'en tête, à l'octet %1</translation>
    </message>
    <message>
        <source>opcode inconnu %1 à l'octet %2</source>
        <translation>opcode inconnu %1 à l'octet %2</translation>
    </message>
    <message>
        <source>valeurs imbriquées trop profondément</source>
        <translation>valeurs imbriquées trop profondément</translation>
    </message>
    <message>
        <source>données trop volumineuses</source>
        <translation>données trop volumineuses</translation>
    </message>
    <message>
        <source>entier trop grand pour le format</source>
        <translation>entier trop grand pour le format</translation>
    </message>
    <message>
        <source>aucune valeur à écrire</source>
        <translation>aucune valeur à écrire</translation>
    </message>
    <message>
        <source>trop de valeurs</source>
        <translation>trop de valeurs</translation>
    </message>
    <message>
        <source>textes trop volumineux</source>
        <translation>textes trop volumineux</translation>
    </message>
    <message>
        <source>texte trop long</source>
        <translation>texte trop long</translation>
    </message>
    <message>
        <source>une clé doit être un texte ou un entier</source>
        <translation>une clé doit être un texte ou un entier</translation>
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
        <translation>Ténor</translation>
    </message>
    <message>
        <source>Basse</source>
        <translation>Basse</translation>
    </message>
</context>
<context>
    <name>VolumeDialog</name>
    <message>
        <source>Volume Soprano</source>
        <translation>Volume soprano</translation>
    </message>
    <message>
        <source>Volume Alto</source>
        <translation>Volume alto</translation>
    </message>
    <message>
        <source>Volume Tenor</source>
        <translation>Volume ténor</translation>
    </message>
    <message>
        <source>Volume Bass</source>
        <translation>Volume basse</translation>
    </message>
    <message>
        <source>Volume pour chaque voix</source>
        <translation>Volume de chaque voix</translation>
    </message>
    <message>
        <source>(muter)</source>
        <translation>(muet)</translation>
    </message>
</context>
</TS>
