package org.morvane.engine;

/** How the Java side of the game reaches a scene object: the message arrives on the main thread, a frame later. */
public final class SceneMessages {
    private SceneMessages() {}

    /** Offers {@code message} as the message {@code method} to the active scene object named {@code objectName}. */
    public static native void send(String objectName, String method, String message);
}
