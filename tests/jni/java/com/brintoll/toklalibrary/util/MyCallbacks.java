package com.brintoll.toklalibrary.util;

import java.util.ArrayList;
import java.util.List;

// The tests' stand-in for the phone host class: the 28 static methods the core
// calls, with exactly the host's signatures, each recording its arguments; the
// 12 native methods the core exports; and drivers the C++ test calls to make
// Java call those natives.
public class MyCallbacks {
    static {
        System.loadLibrary("quizcore");
    }

    private static final List<String> calls = new ArrayList<>();
    // When set, getIcon answers from inside the request.
    public static boolean answerIconInside = false;

    // A string is recorded as 'text'#codePointCount, so a broken conversion shows.
    private static String s(String v) {
        if (v == null) return "null";
        return "'" + v + "'#" + v.codePointCount(0, v.length());
    }

    private static void record(String name, Object... args) {
        StringBuilder b = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append(',');
            Object a = args[i];
            b.append(a instanceof String ? s((String) a) : String.valueOf(a));
        }
        calls.add(b.append(')').toString());
    }

    // Everything recorded since the last call, one call per line.
    public static String takeCalls() {
        String out = String.join("\n", calls);
        calls.clear();
        return out;
    }

    // ---- the host methods ----
    public static void getUser() { record("getUser"); }
    public static void setLanguage(String language, String country) { record("setLanguage", language, country); }
    public static void restart() { record("restart"); }
    public static void more() { record("more"); }
    public static void getLevelsInfo(int count) { record("getLevelsInfo", count); }
    public static void getRightAnswersCount(int level) { record("getRightAnswersCount", level); }
    public static void resetLevel(int level) { record("resetLevel", level); }
    public static void getIcon(int level) {
        record("getIcon", level);
        if (answerIconInside) sendIcon(false);
    }
    public static void answer(String result, int id, int wrongAttempts, int credits, boolean autoPlay) {
        record("answer", result, id, wrongAttempts, credits, autoPlay);
    }
    public static void skipIcon(int id, int wrongAttempts, int credits) { record("skipIcon", id, wrongAttempts, credits); }
    public static void updateUserCredits(int credits) { record("updateUserCredits", credits); }
    public static void updateUserScore(int score) { record("updateUserScore", score); }
    public static void playLevelAudio(int id, boolean localised) { record("playLevelAudio", id, localised); }
    public static void stopLevelAudio() { record("stopLevelAudio"); }
    public static void pauseLevelAudio() { record("pauseLevelAudio"); }
    public static void resumeLevelAudio() { record("resumeLevelAudio"); }
    public static void getAllProducts() { record("getAllProducts"); }
    public static void buyProduct(int index) { record("buyProduct", index); }
    public static void showBanner() { record("showBanner"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void getIconForMultiplayer() { record("getIconForMultiplayer"); }
    public static void checkForRewardedVideo() { record("checkForRewardedVideo"); }
    public static void playRewardedVideo() { record("playRewardedVideo"); }
    public static void skipRewardedVideo() { record("skipRewardedVideo"); }
    public static void scheduleNotificationHeartsFull(double time) { record("scheduleNotificationHeartsFull", time); }
    public static void scheduleNotificationCredits(double time) { record("scheduleNotificationCredits", time); }
    public static void scheduleNotificationTimeoutExpired(double time) { record("scheduleNotificationTimeoutExpired", time); }
    public static void announce(String text) { record("announce", text); }

    // ---- the core's native methods ----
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

    // ---- drivers: Java calling the natives with known values ----
    public static void sendDeviceId() { callbackSetDeviceID("0123456789abcdef"); }
    public static void sendLanguage() { callbackSetLanguage("pt", "BR"); }
    public static void sendShowHomeScreen() { callbackShowHomeScreen(); }
    public static void sendUser() {
        callbackGetUser(120, "Português", "Ç", 3400, "2", "\uD83D\uDE00", 10, 90, "enUS,ptBR,esES", "t10",
                true, false, true, 450, 37, false, "t17");
    }
    public static void sendLevelsInfo() { callbackGetLevelsInfo("[4,2,]"); }
    public static void sendIcon(boolean multiplayer) {
        if (multiplayer) {
            callbackGetIconForMultiplayer(8, 55, "Música", "Q_LYRICS", "Ação", 2, 700, "h1", "h2", "h3", "qt",
                    "audioi18n", "select", "o1", "o2", "o3", "o4", "o5", "o3", "grupo");
        } else {
            callbackGetIcon(7, 50, "Português", "SUBJ", "\uD83D\uDE00 Ç", 1, 600, "dica 1", "dica 2", "dica 3",
                    "Qual é?", "text", "write", "a", "b", "c", "d", "e", "c", "");
        }
    }
    public static void sendPlayLevelAudio() { callbackPlayLevelAudio(); }
    public static void sendProduct() { callbackGetAllProducts(2, "Pacote Ç", "R$ 4,99"); }
    public static void sendHasRewardedVideo() { callbackHasRewardedVideo(); }
    public static void sendResetPlayScene() { callbackResetPlayScene(); }
    public static void sendRightAnswersCount() { callbackGetRightAnswersCount(9); }
    // An unpaired surrogate and a null string: the core must not choke on either.
    public static void sendBadStrings() { callbackGetAllProducts(1, "x\uD800y", null); }
    // A host method that throws: the core logs and clears the exception.
    public static void throwing() { throw new IllegalStateException("host failed"); }
}
