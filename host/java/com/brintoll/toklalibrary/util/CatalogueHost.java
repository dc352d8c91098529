package com.brintoll.toklalibrary.util;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Properties;
import java.util.Timer;
import java.util.TimerTask;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

// A complete host in plain Java, the template a phone application starts
// from: the question catalogue (docs/catalogue.md) with its translations, the
// player and their progress in a properties file, the store's products, a
// rewarded video, notifications and the end of sound questions. It plays the
// game as the desktop's substitute host does; a phone application replaces
// the store, the video, the notifications and the sound with the platform's.
public class CatalogueHost implements QuizHost {
    public static final int CLASSIC_LEVEL_SIZE = 50;

    static final class Question {
        int id;
        String type = "", answerType = "write", description = "", subject = "", answer = "", text = "";
        String hint1 = "", hint2 = "", hint3 = "", group = "", rightOption = "";
        String[] options = {"", "", "", "", ""};
        final Map<String, Map<String, String>> texts = new HashMap<>();  // language code -> attribute -> text
        final Map<String, String[]> optionTexts = new HashMap<>();       // language code -> options
    }

    static final class Product {
        int index, credits;
        String title = "", price = "";
        final Map<String, Map<String, String>> texts = new HashMap<>();
    }

    public static final class Settings {
        public String assetRoot = ".";
        public String cataloguePath = "";   // "" = assetRoot/catalogue/catalogue.xml
        public String dataFolder = ".";     // where the player is kept
        public String gameMode = "1";       // of a new player ("2": hearts mode)
        public boolean forceGameMode = false;
        public boolean countAutoPlay = false;
        public String languages = "enUS,esES,ptBR";
        public int startingCredits = 30;
        public long videoReadyAfterMs = 5000, videoLengthMs = 3000, soundLengthMs = 1000;
    }

    private final Settings settings;
    private final GameThread gameThread;
    private final List<Question> questions = new ArrayList<>();
    private final List<Product> products = new ArrayList<>();
    private int iconsPerLevel = 10, levelTime = 60;
    private final Properties player = new Properties();
    private final File playerFile;
    private final Map<Integer, Integer> lastServed = new HashMap<>();
    private int lastMultiplayer = -1;
    private int creditsSeenByCore;
    private boolean videoReady, videoPending, videoPlaying;
    private int soundGeneration;
    private final Timer timer = new Timer("quiz-host", true);

    public CatalogueHost(Settings settings, GameThread gameThread) {
        this.settings = settings;
        this.gameThread = gameThread;
        playerFile = new File(settings.dataFolder, "java-host.properties");
        loadPlayer();
        String path = settings.cataloguePath.isEmpty() ? settings.assetRoot + "/catalogue/catalogue.xml"
                                                       : settings.cataloguePath;
        loadCatalogue(new File(path));
        creditsSeenByCore = integer("credits", 0);
    }

    // What a phone application does at launch: the device id and the language.
    public void start() {
        MyCallbacks.callbackSetDeviceID(player.getProperty("deviceId"));
        MyCallbacks.callbackSetLanguage(player.getProperty("language"), player.getProperty("country"));
    }

    public void stop() {
        timer.cancel();
    }

    public int questionCount() { return questions.size(); }

    static void log(String line) { System.out.println("java host: " + line); }

    // ---------------------------------------------------------------- the player

    private void loadPlayer() {
        if (playerFile.exists()) {
            try (InputStream in = new FileInputStream(playerFile)) {
                player.load(in);
            } catch (IOException e) {
                log("cannot read " + playerFile + " (" + e.getMessage() + "); a new player starts");
            }
        }
        if (player.getProperty("deviceId") == null) {
            StringBuilder id = new StringBuilder();
            SecureRandom random = new SecureRandom();
            for (int i = 0; i < 16; i++) id.append("0123456789abcdef".charAt(random.nextInt(16)));
            player.setProperty("deviceId", id.toString());
            player.setProperty("credits", Integer.toString(settings.startingCredits));
            player.setProperty("score", "0");
            player.setProperty("gameMode", settings.gameMode);
            player.setProperty("language", "en");
            player.setProperty("country", "US");
        }
        if (settings.forceGameMode) player.setProperty("gameMode", settings.gameMode);
        savePlayer();
    }

    private void savePlayer() {
        File tmp = new File(playerFile.getPath() + ".tmp");
        playerFile.getAbsoluteFile().getParentFile().mkdirs();
        try (OutputStream out = new FileOutputStream(tmp)) {
            player.store(out, "the quiz player, kept by the Java host");
        } catch (IOException e) {
            log("cannot save the player to " + tmp + ": " + e.getMessage());
            return;
        }
        if (!tmp.renameTo(playerFile)) log("cannot replace " + playerFile);
    }

    private int integer(String key, int fallback) {
        try {
            return Integer.parseInt(player.getProperty(key, Integer.toString(fallback)));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private void addCredits(int delta) {
        long sum = (long) integer("credits", 0) + delta;
        sum = Math.max(Integer.MIN_VALUE, Math.min(Integer.MAX_VALUE, sum));
        player.setProperty("credits", Long.toString(sum));
    }

    // "done,outcome,wrongAttempts" per question id; outcome right, wrong or skipped.
    private String[] progress(int id) {
        String p = player.getProperty("progress." + id);
        return p == null ? null : p.split(",");
    }

    private boolean done(int id) {
        String[] p = progress(id);
        return p != null && p[0].equals("1");
    }

    private String outcome(int id) {
        String[] p = progress(id);
        return p == null || p.length < 2 ? "wrong" : p[1];
    }

    private int wrongAttempts(int id) {
        String[] p = progress(id);
        try {
            return p == null || p.length < 3 ? 0 : Integer.parseInt(p[2]);
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    private boolean heartsMode() { return "2".equals(player.getProperty("gameMode")); }

    private int creditsChange(int reported) {
        int change = reported - creditsSeenByCore;
        creditsSeenByCore = reported;
        return change;
    }

    // ---------------------------------------------------------------- the catalogue

    private void loadCatalogue(File file) {
        Document doc;
        try {
            DocumentBuilderFactory f = DocumentBuilderFactory.newInstance();
            f.setExpandEntityReferences(false);
            f.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            doc = f.newDocumentBuilder().parse(file);
        } catch (Exception e) {
            log("cannot read the catalogue " + file + ": " + e.getMessage());
            return;
        }
        Element root = doc.getDocumentElement();
        if (!root.getTagName().equals("catalogue")) {
            log(file + ": the root element must be <catalogue>");
            return;
        }
        iconsPerLevel = positive(root.getAttribute("iconsPerLevel"), 10);
        levelTime = positive(root.getAttribute("levelTime"), 60);
        NodeList children = root.getChildNodes();
        for (int i = 0; i < children.getLength(); i++) {
            if (!(children.item(i) instanceof Element)) continue;
            Element e = (Element) children.item(i);
            if (e.getTagName().equals("question")) {
                Question q = readQuestion(e);
                if (q != null) questions.add(q);
            } else if (e.getTagName().equals("product")) {
                Product p = new Product();
                p.index = "0".equals(e.getAttribute("index")) ? 0 : positive(e.getAttribute("index"), -1);
                p.credits = positive(e.getAttribute("credits"), 0);
                p.title = e.getAttribute("title");
                p.price = e.getAttribute("price");
                for (Element t : elements(e, "translation")) p.texts.put(t.getAttribute("lang"), attributes(t));
                if (p.index >= 0 && p.index <= 2 && p.credits > 0) products.add(p);
                else log("product with index \"" + e.getAttribute("index") + "\" left out");
            }
        }
        if (products.isEmpty()) {
            int[][] packs = {{0, 50}, {1, 150}, {2, 500}};
            String[] prices = {"$0.99", "$1.99", "$4.99"};
            for (int i = 0; i < 3; i++) {
                Product p = new Product();
                p.index = packs[i][0];
                p.credits = packs[i][1];
                p.title = packs[i][1] + " credits";
                p.price = prices[i];
                products.add(p);
            }
        }
        log("catalogue " + file + " loaded: " + questions.size() + " questions");
    }

    private static int positive(String s, int fallback) {
        try {
            int v = Integer.parseInt(s);
            return v > 0 ? v : fallback;
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private static List<Element> elements(Element parent, String tag) {
        List<Element> out = new ArrayList<>();
        NodeList children = parent.getChildNodes();
        for (int i = 0; i < children.getLength(); i++) {
            Node n = children.item(i);
            if (n instanceof Element && ((Element) n).getTagName().equals(tag)) out.add((Element) n);
        }
        return out;
    }

    private static Map<String, String> attributes(Element e) {
        Map<String, String> out = new HashMap<>();
        for (int i = 0; i < e.getAttributes().getLength(); i++) {
            Node a = e.getAttributes().item(i);
            if (!a.getNodeName().equals("lang")) out.put(a.getNodeName(), a.getNodeValue());
        }
        return out;
    }

    // The checks that keep the game going; `./quiz check` does the rest before shipping.
    private Question readQuestion(Element e) {
        Question q = new Question();
        q.id = positive(e.getAttribute("id"), 0);
        q.type = e.getAttribute("type");
        if (q.id == 0 || q.type.isEmpty()) {
            log("a question without a usable id or type is left out");
            return null;
        }
        for (Question other : questions)
            if (other.id == q.id) {
                log("id " + q.id + " is used twice; left out");
                return null;
            }
        if (e.hasAttribute("answerType")) q.answerType = e.getAttribute("answerType");
        q.description = e.getAttribute("description");
        q.subject = e.getAttribute("subject");
        q.answer = e.getAttribute("answer");
        q.text = e.getAttribute("text");
        q.hint1 = e.getAttribute("hint1");
        q.hint2 = e.getAttribute("hint2");
        q.hint3 = e.getAttribute("hint3");
        q.group = e.getAttribute("group");
        List<Element> options = elements(e, "option");
        for (int i = 0; i < options.size() && i < 5; i++) {
            q.options[i] = options.get(i).getTextContent();
            if ("true".equals(options.get(i).getAttribute("right"))) q.rightOption = q.options[i];
        }
        if (!q.answerType.equals("write") && q.rightOption.isEmpty()) {
            log("question " + q.id + " has no right option; left out");
            return null;
        }
        if (q.answer.isEmpty()) q.answer = q.rightOption;
        for (Element t : elements(e, "translation")) {
            String code = t.getAttribute("lang");
            q.texts.put(code, attributes(t));
            List<Element> tOptions = elements(t, "option");
            if (!tOptions.isEmpty()) {
                String[] texts = {"", "", "", "", ""};
                for (int i = 0; i < tOptions.size() && i < 5; i++) texts[i] = tOptions.get(i).getTextContent();
                q.optionTexts.put(code, texts);
            }
        }
        return q;
    }

    // The translation for exactly language + country, else the language alone, else another country's.
    private static String pick(Map<String, ?> translations, String language, String country) {
        if (translations.containsKey(language + country)) return language + country;
        if (translations.containsKey(language)) return language;
        for (String code : translations.keySet())
            if (language.length() == 2 && code.startsWith(language)) return code;
        return null;
    }

    protected String language() { return player.getProperty("language", "en"); }
    protected String country() { return player.getProperty("country", "US"); }

    // ---------------------------------------------------------------- levels

    private int levelSize() { return heartsMode() ? Math.max(1, iconsPerLevel) : CLASSIC_LEVEL_SIZE; }

    private int levelCount() { return (questions.size() + levelSize() - 1) / levelSize(); }

    private List<Integer> levelPositions(int level) {
        List<Integer> out = new ArrayList<>();
        if (level < 1 || level > levelCount()) return out;
        int first = (level - 1) * levelSize();
        for (int p = first; p < first + levelSize() && p < questions.size(); p++) out.add(p);
        return out;
    }

    private int positionOf(int id) {
        for (int p = 0; p < questions.size(); p++)
            if (questions.get(p).id == id) return p;
        return -1;
    }

    private void sendIcon(Question q, boolean multiplayer) {
        String code = pick(q.texts, language(), country());
        Map<String, String> t = code == null ? new HashMap<>() : q.texts.get(code);
        String[] options = q.options.clone();
        String right = q.rightOption, answer = q.answer;
        String[] translated = code == null ? null : q.optionTexts.get(code);
        if (translated != null) {
            for (int i = 0; i < 5; i++) {
                if (q.options[i].equals(q.rightOption)) right = translated[i];
                options[i] = translated[i];
            }
            if (q.answer.equals(q.rightOption)) answer = right;
        }
        answer = t.getOrDefault("answer", answer);
        int credits = integer("credits", 0);
        creditsSeenByCore = credits;
        if (multiplayer)
            MyCallbacks.callbackGetIconForMultiplayer(q.id, credits, t.getOrDefault("description", q.description),
                    q.subject, answer, wrongAttempts(q.id), integer("score", 0), t.getOrDefault("hint1", q.hint1),
                    t.getOrDefault("hint2", q.hint2), t.getOrDefault("hint3", q.hint3), t.getOrDefault("text", q.text),
                    q.type, q.answerType, options[0], options[1], options[2], options[3], options[4], right, q.group);
        else
            MyCallbacks.callbackGetIcon(q.id, credits, t.getOrDefault("description", q.description), q.subject,
                    answer, wrongAttempts(q.id), integer("score", 0), t.getOrDefault("hint1", q.hint1),
                    t.getOrDefault("hint2", q.hint2), t.getOrDefault("hint3", q.hint3), t.getOrDefault("text", q.text),
                    q.type, q.answerType, options[0], options[1], options[2], options[3], options[4], right, q.group);
    }

    // ---------------------------------------------------------------- the host methods

    @Override
    public void getUser() {
        int done = 0, right = 0;
        for (Question q : questions) {
            if (!done(q.id)) continue;
            done++;
            if (!outcome(q.id).equals("wrong")) right++;
        }
        int total = questions.size();
        boolean finished = total > 0 && (heartsMode() ? right == total : done == total);
        int credits = integer("credits", 0);
        creditsSeenByCore = credits;
        MyCallbacks.callbackGetUser(credits, "Player", player.getProperty("deviceId"), integer("score", 0),
                player.getProperty("gameMode", "1"), language(), iconsPerLevel, levelTime, settings.languages,
                country(), false, false, false, total, done, finished, "java host");
    }

    @Override
    public void setLanguage(String language, String country) {
        player.setProperty("language", language);
        player.setProperty("country", country);
        savePlayer();
        MyCallbacks.callbackSetLanguage(language, country);
    }

    @Override
    public void restart() {
        player.stringPropertyNames().stream().filter(k -> k.startsWith("progress.")).forEach(player::remove);
        player.setProperty("score", "0");
        savePlayer();
        lastServed.clear();
        log("new game: progress and score cleared");
        gameThread.post(MyCallbacks::callbackShowHomeScreen);
    }

    @Override
    public void more() { log("more games: nothing to show here"); }

    @Override
    public void getLevelsInfo(int count) {
        StringBuilder text = new StringBuilder("[");
        for (int level = 1; level <= levelCount(); level++) {
            int done = 0;
            for (int p : levelPositions(level))
                if (done(questions.get(p).id)) done++;
            text.append(done).append(',');  // a comma after every value, the last one included
        }
        MyCallbacks.callbackGetLevelsInfo(text.append(']').toString());
    }

    @Override
    public void getRightAnswersCount(int level) {
        int right = 0;
        for (int p : levelPositions(level)) {
            int id = questions.get(p).id;
            if (done(id) && outcome(id).equals("right")) right++;
        }
        MyCallbacks.callbackGetRightAnswersCount(right);
    }

    @Override
    public void resetLevel(int level) {
        for (int p : levelPositions(level)) player.remove("progress." + questions.get(p).id);
        savePlayer();
        lastServed.remove(level);
    }

    @Override
    public void getIcon(int level) {
        List<Integer> positions = levelPositions(level);
        if (positions.isEmpty()) {
            log("getIcon: there is no level " + level);
            return;
        }
        Integer last = lastServed.get(level);
        Integer chosen = null;
        for (int p : positions)
            if (!done(questions.get(p).id) && (last == null || p > last)) {
                chosen = p;
                break;
            }
        if (chosen == null)
            for (int p : positions)
                if (!done(questions.get(p).id)) {
                    chosen = p;
                    break;
                }
        if (chosen == null) {
            log("level " + level + " is complete; its first icon is played again");
            chosen = positions.get(0);
        }
        lastServed.put(level, chosen);
        sendIcon(questions.get(chosen), false);
    }

    @Override
    public void answer(String result, int id, int wrongAttempts, int credits, boolean autoPlay) {
        addCredits(creditsChange(credits));
        if (positionOf(id) >= 0 && (!autoPlay || settings.countAutoPlay)) {
            boolean right = result.equals("correct");
            String outcome = right ? "right" : "wrong";
            boolean isDone = right || heartsMode();
            if (done(id)) {  // an icon played again keeps its first result
                outcome = outcome(id);
                isDone = true;
            }
            player.setProperty("progress." + id, (isDone ? "1" : "0") + "," + outcome + "," + wrongAttempts);
        }
        savePlayer();
    }

    @Override
    public void skipIcon(int id, int wrongAttempts, int credits) {
        addCredits(creditsChange(credits));
        if (positionOf(id) >= 0)
            player.setProperty("progress." + id, "1," + (done(id) ? outcome(id) : "skipped") + "," + wrongAttempts);
        savePlayer();
    }

    @Override
    public void updateUserCredits(int credits) {
        addCredits(creditsChange(credits));
        savePlayer();
    }

    @Override
    public void updateUserScore(int score) {
        player.setProperty("score", Integer.toString(score));
        savePlayer();
    }

    // No sound here: a sound question "plays" for soundLengthMs. A phone host plays
    // host assets/sounds/<id>.ogg (or <language><country>/<id>.ogg) and reports the end.
    @Override
    public void playLevelAudio(int id, boolean localised) {
        final int generation = ++soundGeneration;
        later(settings.soundLengthMs, () -> {
            if (generation == soundGeneration) MyCallbacks.callbackPlayLevelAudio();
        });
    }

    @Override
    public void stopLevelAudio() { ++soundGeneration; }

    @Override
    public void getAllProducts() {
        for (Product p : products) {
            String code = pick(p.texts, language(), country());
            Map<String, String> t = code == null ? new HashMap<>() : p.texts.get(code);
            MyCallbacks.callbackGetAllProducts(p.index, t.getOrDefault("title", p.title), t.getOrDefault("price", p.price));
        }
    }

    // There is no payment here: a purchase succeeds at once. A phone host asks its store.
    @Override
    public void buyProduct(int index) {
        for (Product p : products)
            if (p.index == index) {
                addCredits(p.credits);
                player.setProperty("purchases", Integer.toString(integer("purchases", 0) + 1));
                savePlayer();
                log("bought \"" + p.title + "\" for " + p.price + ": " + p.credits + " credits added");
                return;
            }
        log("buyProduct: there is no product " + index);
    }

    @Override
    public void showBanner() { log("banner shown"); }

    @Override
    public void hideBanner() { log("banner hidden"); }

    @Override
    public void getIconForMultiplayer() {
        List<Integer> candidates = new ArrayList<>();
        for (int p = 0; p < questions.size(); p++) {
            Question q = questions.get(p);
            if (q.type.startsWith("audio") && q.answerType.equals("select")) candidates.add(p);
        }
        if (candidates.isEmpty())
            for (int p = 0; p < questions.size(); p++)
                if (questions.get(p).answerType.equals("select")) candidates.add(p);
        if (candidates.isEmpty()) {
            log("no four-option question for the multiplayer game");
            return;
        }
        int chosen = candidates.get(0);
        for (int p : candidates)
            if (p > lastMultiplayer) {
                chosen = p;
                break;
            }
        lastMultiplayer = chosen;
        sendIcon(questions.get(chosen), true);
    }

    // A simulated advert: ready after videoReadyAfterMs, watched in videoLengthMs.
    @Override
    public void checkForRewardedVideo() {
        if (videoReady) {
            MyCallbacks.callbackHasRewardedVideo();
            return;
        }
        if (videoPending) return;  // one is on its way
        videoPending = true;
        later(settings.videoReadyAfterMs, () -> {
            videoPending = false;
            videoReady = true;
            log("a rewarded video is ready");
            MyCallbacks.callbackHasRewardedVideo();
        });
    }

    @Override
    public void playRewardedVideo() {
        if (videoPlaying) return;
        videoReady = false;
        videoPlaying = true;
        log("rewarded video playing");
        later(settings.videoLengthMs, () -> {
            if (!videoPlaying) return;
            videoPlaying = false;
            log("rewarded video watched");
            MyCallbacks.callbackResetPlayScene();
        });
    }

    @Override
    public void skipRewardedVideo() {
        log("rewarded video declined");
        videoPlaying = false;
    }

    @Override
    public void scheduleNotificationHeartsFull(double time) { log("notification \"hearts full\" scheduled (" + time + ")"); }

    @Override
    public void scheduleNotificationCredits(double time) { log("notification \"credits\" scheduled (" + time + ")"); }

    @Override
    public void scheduleNotificationTimeoutExpired(double time) {
        log("notification \"timeout expired\" scheduled (" + time + ")");
    }

    // ---------------------------------------------------------------- announcements

    // The texts announced for a screen reader, newest last; the oldest go past
    // kKeptAnnouncements. A phone host speaks them as well (PhoneHost).
    private static final int kKeptAnnouncements = 100;
    private final List<String> announcements = new ArrayList<>();

    @Override
    public void announce(String text) {
        if (announcements.size() == kKeptAnnouncements) announcements.remove(0);
        announcements.add(text);
    }

    // The texts announced since the last call, one a line.
    public String takeAnnouncements() {
        String out = String.join("\n", announcements);
        announcements.clear();
        return out;
    }

    // Runs `work` on the game's thread after `ms` milliseconds.
    private void later(long ms, Runnable work) {
        timer.schedule(new TimerTask() {
            @Override
            public void run() { gameThread.post(work); }
        }, ms);
    }
}
