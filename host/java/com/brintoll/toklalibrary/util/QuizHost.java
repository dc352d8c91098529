package com.brintoll.toklalibrary.util;

// What a host application does for the game: one method per host method of
// MyCallbacks, each doing nothing until overridden (a method a host leaves out
// is a silent no-op for the core too). They are called on the frame-loop
// thread; answer through the MyCallbacks.callback* natives on that thread,
// inside the call or later through MyCallbacks.gameThread().
public interface QuizHost {
    default void getUser() {}
    default void setLanguage(String language, String country) {}
    default void restart() {}
    default void more() {}
    default void getLevelsInfo(int count) {}
    default void getRightAnswersCount(int level) {}
    default void resetLevel(int level) {}
    default void getIcon(int level) {}
    default void answer(String result, int id, int wrongAttempts, int credits, boolean autoPlay) {}
    default void skipIcon(int id, int wrongAttempts, int credits) {}
    default void updateUserCredits(int credits) {}
    default void updateUserScore(int score) {}
    default void playLevelAudio(int id, boolean localised) {}
    default void stopLevelAudio() {}
    default void pauseLevelAudio() {}
    default void resumeLevelAudio() {}
    default void getAllProducts() {}
    default void buyProduct(int index) {}
    default void showBanner() {}
    default void hideBanner() {}
    default void getIconForMultiplayer() {}
    default void checkForRewardedVideo() {}
    default void playRewardedVideo() {}
    default void skipRewardedVideo() {}
    default void scheduleNotificationHeartsFull(double time) {}
    default void scheduleNotificationCredits(double time) {}
    default void scheduleNotificationTimeoutExpired(double time) {}
    // A text for the player's screen reader (optional: a host without it stays silent).
    default void announce(String text) {}
}
