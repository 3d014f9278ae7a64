#pragma once

// The benchmark cases, registered by main under their fixed names so that figures stay comparable
// from one change to the next.
namespace bench {

// LoadSeries/Jeu1, LoadSeries/Jeu2, Traitement/Jeu1, Traitement/Jeu2, Traitement2/Jeu1,
// Traitement2/Jeu2 and NumberText, and what they are held to in the same run: CopySeries/Jeu1,
// ExactTraitement and ExactTraitement2 on both data sets, and Snprintf.
void RegisterCoreCases();

// WindowTraitement/Jeu2, which also times the bare text box it is held to, MemoSetPlainText/Jeu2,
// as a counter; it needs a QApplication on the offscreen platform.
void RegisterWindowCases();

}  // namespace bench
