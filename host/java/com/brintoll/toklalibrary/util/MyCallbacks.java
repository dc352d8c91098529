package com.brintoll.toklalibrary.util;

// The host class the game core talks to, by this exact name: the 28 static
// methods the core calls (docs/phone-host.md gives each one's meaning) and the
// 12 native methods the core implements. Keep the names and signatures as they
// are; put the application's own work in a QuizHost and install it:
//
//   MyCallbacks.install(new CatalogueHost(...), gameThread);
//
// Threading: the core calls these methods on its frame-loop (GL) thread, and
// every native must be called on that same thread. A host that answers later
// (a timer, a store or ad callback) posts the answer through the GameThread.
public final class MyCallbacks {
    static {
        // The phone build loads the core's shared library. A program that
        // starts the VM itself and binds the natives (quiz-desktop) says so.
        if (!"registered".equals(System.getProperty("quiz.natives"))) System.loadLibrary("quizcore");
    }

    private static volatile QuizHost host = new QuizHost() {};
    private static volatile GameThread gameThread = Runnable::run;

    private MyCallbacks() {}

    public static void install(QuizHost h, GameThread thread) {
        host = h != null ? h : new QuizHost() {};
        gameThread = thread != null ? thread : Runnable::run;
    }

    public static QuizHost host() { return host; }
    public static GameThread gameThread() { return gameThread; }

    // ---- the 28 host methods the core calls (on the frame-loop thread) ----
    public static void getUser() { host.getUser(); }
    public static void setLanguage(String language, String country) { host.setLanguage(language, country); }
    public static void restart() { host.restart(); }
    public static void more() { host.more(); }
    public static void getLevelsInfo(int count) { host.getLevelsInfo(count); }
    public static void getRightAnswersCount(int level) { host.getRightAnswersCount(level); }
    public static void resetLevel(int level) { host.resetLevel(level); }
    public static void getIcon(int level) { host.getIcon(level); }
    public static void answer(String result, int id, int wrongAttempts, int credits, boolean autoPlay) {
        host.answer(result, id, wrongAttempts, credits, autoPlay);
    }
    public static void skipIcon(int id, int wrongAttempts, int credits) { host.skipIcon(id, wrongAttempts, credits); }
    public static void updateUserCredits(int credits) { host.updateUserCredits(credits); }
    public static void updateUserScore(int score) { host.updateUserScore(score); }
    public static void playLevelAudio(int id, boolean localised) { host.playLevelAudio(id, localised); }
    public static void stopLevelAudio() { host.stopLevelAudio(); }
    public static void pauseLevelAudio() { host.pauseLevelAudio(); }
    public static void resumeLevelAudio() { host.resumeLevelAudio(); }
    public static void getAllProducts() { host.getAllProducts(); }
    public static void buyProduct(int index) { host.buyProduct(index); }
    public static void showBanner() { host.showBanner(); }
    public static void hideBanner() { host.hideBanner(); }
    public static void getIconForMultiplayer() { host.getIconForMultiplayer(); }
    public static void checkForRewardedVideo() { host.checkForRewardedVideo(); }
    public static void playRewardedVideo() { host.playRewardedVideo(); }
    public static void skipRewardedVideo() { host.skipRewardedVideo(); }
    public static void scheduleNotificationHeartsFull(double time) { host.scheduleNotificationHeartsFull(time); }
    public static void scheduleNotificationCredits(double time) { host.scheduleNotificationCredits(time); }
    public static void scheduleNotificationTimeoutExpired(double time) { host.scheduleNotificationTimeoutExpired(time); }
    public static void announce(String text) { host.announce(text); }

    // ---- the 12 native methods of the core (call them on the frame-loop thread) ----
    public static native void callbackSetDeviceID(String id);
    public static native void callbackSetLanguage(String language, String country);
    public static native void callbackShowHomeScreen();
    public static native void callbackGetUser(int credits, String hostText2, String hostText3, int score,
            String gameMode, String hostText6, int iconsPerLevel, int levelTime, String languages,
            String hostText10, boolean creditsNotification, boolean timeoutExpiredNotification,
            boolean heartsFullNotification, int totalIcons, int answeredTotal, boolean gameFinished,
            String hostText17);
    public static native void callbackGetLevelsInfo(String levels);
    public static native void callbackGetIcon(int id, int userCredits, String description, String subjectCode,
            String answer, int wrongAttempts, int userScore, String hint1, String hint2, String hint3,
            String questionText, String questionType, String answerType, String option1, String option2,
            String option3, String option4, String option5, String rightOption, String group);
    public static native void callbackGetIconForMultiplayer(int id, int userCredits, String description,
            String subjectCode, String answer, int wrongAttempts, int userScore, String hint1, String hint2,
            String hint3, String questionText, String questionType, String answerType, String option1,
            String option2, String option3, String option4, String option5, String rightOption, String group);
    public static native void callbackPlayLevelAudio();
    public static native void callbackGetAllProducts(int index, String title, String price);
    public static native void callbackHasRewardedVideo();
    public static native void callbackResetPlayScene();
    public static native void callbackGetRightAnswersCount(int count);
}
