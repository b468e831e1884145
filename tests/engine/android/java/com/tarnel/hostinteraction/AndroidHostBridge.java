package com.tarnel.hostinteraction;

import org.morvane.engine.SceneMessages;

/** Keeps the phone host's contract: "init" answers with "Permission", "receive"("Init") with "initCallBack". */
public class AndroidHostBridge {
    private static String target = "";
    public static String lastReceived = "";

    public AndroidHostBridge() {}

    private static void send(String function, String args) {
        String text = "{\"function\":\"" + function + "\",\"args\":\"" + args.replace("\"", "\\\"") + "\"}";
        SceneMessages.send(target, "Callback", text);
    }

    public static int init(String objectName) {
        target = objectName;
        send("Permission", "");
        return 1;
    }

    public static int receive(String function, String json) {
        lastReceived = function + " " + json;
        if (function.equals("Init"))
            send("initCallBack", "{\"status\":200}");
        else if (function.equals("Echo"))
            send("OnEcho", json);
        return 2;
    }

    public static String getSdkInfo(String function, String json) {
        if (function.equals("GetChannelId"))
            return "chan\uD834\uDD1E";
        if (function.equals("Fail"))
            throw new IllegalArgumentException("no " + json);
        return null;
    }
}
